/*
 * Routes a part's touches through its parent body or its own two areas, and passes on its lines
 * and sounds.
 */
#include "garage/part_buttons.h"

namespace rg {

namespace name = names::garage;

void ask(const DisplayObject& part, const char* line) {
  if (line && *line) askGuide(part, line);
}

void ask(const DisplayObject& part, const std::string& line) {
  if (!line.empty()) askGuide(part, line);
}

Handler PartButtons::handler(std::function<void()> fn) const {
  // Captures `this`, so this object must neither move nor die while the handler can still run.
  return Handler(
      [this, fn = std::move(fn)](Event& e) {
        // The body also hears touches meant for its other children, so only a target with the
        // button's name, directly in the same body, passes.
        if (body_.empty() ||
            (e.target && e.target->name == body_ && e.target->parent() == part_.parent()))
          fn();
      },
      part_.guard());
}

void PartButtons::listenOn(const Handler& h) const {
  if (body_.empty()) {
    onDown(&part_, name::kOpenButton, h);
  } else if (DisplayObject* body = part_.parent()) {
    body->on(EventType::PointerDown, h);
  }
}

void PartButtons::listenOff(const Handler& h) const {
  if (body_.empty()) {
    onDown(&part_, name::kCloseButton, h);
  } else if (DisplayObject* body = part_.parent()) {
    body->on(EventType::PointerDown, h);
  }
}

void PartButtons::release(const Handler& h) const {
  // Without a body button this is null, and nothing is detached.
  if (DisplayObject* body = body_.empty() ? nullptr : part_.parent()) {
    body->off(EventType::PointerDown, h);
  }
}

std::shared_ptr<Channel> playOnce(Services& services, const std::string& path) {
  auto& sound = services.rt.sound();
  return sound.play(sound.load(path), 1);
}

}  // namespace rg
