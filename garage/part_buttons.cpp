/*
 * Routes touches to a vehicle part: the handler filters them by target, while `listenOn`,
 * `listenOff` and `release` choose between the vehicle body and the part's own touch areas.
 */
#include "garage/part_buttons.h"

namespace rg {

void ask(const DisplayObject& part, const PartLine& line) {
  if (line.id) askGuide(part, line.clip, line.id);
}

// The handler keeps a pointer to this object, which must stay in place as long as the handler can
// run. A touch without a target passes the check.
Handler PartButtons::handler(std::function<void()> fn) const {
  return Handler(
      [this, fn = std::move(fn)](Event& e) {
        if (!body_ || (e.target && e.target->name == body_ && e.target->parent() == part_.parent()))
          fn();
      },
      part_.guard());
}

void PartButtons::listenOn(const Handler& h) const {
  if (!body_) {
    onDown(&part_, "btn1", h);
  } else if (DisplayObject* body = part_.parent()) {
    body->on(EventType::PointerDown, h);
  }
}

void PartButtons::listenOff(const Handler& h) const {
  if (!body_) {
    onDown(&part_, "btn2", h);
  } else if (DisplayObject* body = part_.parent()) {
    body->on(EventType::PointerDown, h);
  }
}

void PartButtons::release(const Handler& h) const {
  if (DisplayObject* body = body_ ? part_.parent() : nullptr) body->off(EventType::PointerDown, h);
}

std::shared_ptr<Channel> playOnce(Services& services, const char* path) {
  auto& sound = services.rt.sound();
  return sound.play(sound.load(path), 1);
}

}  // namespace rg
