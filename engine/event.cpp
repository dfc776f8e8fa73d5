/*
 * Keeps an object's listeners in one list, in the order attached, and runs those that match an
 * event's type and phase. Each entry shares a flag with the copies that deliver works from, so off
 * and offAll clear the flag before they erase, and a delivery under way sees the change at once.
 */
#include "engine/event.h"

#include <algorithm>

namespace rg {

bool EventEmitter::on(EventType type, const Handler& h, bool capture) {
  if (!h || has(type, h, capture)) return false;
  listeners_.push_back({type, capture, h, std::make_shared<bool>(true)});
  return true;
}

bool EventEmitter::off(EventType type, const Handler& h, bool capture) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.type == type && l.capture == capture && l.handler == h;
  });
  if (it == listeners_.end()) return false;
  *it->attached = false;
  listeners_.erase(it);
  return true;
}

bool EventEmitter::has(EventType type, const Handler& h, bool capture) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.type == type && l.capture == capture && l.handler == h;
  });
}

bool EventEmitter::hasAny(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.type == type; });
}

void EventEmitter::offAll() {
  for (auto& l : listeners_) *l.attached = false;
  listeners_.clear();
}

void EventEmitter::deliver(Event& e, bool capturePhase) {
  if (listeners_.empty()) return;
  struct Due {
    Handler handler;
    std::shared_ptr<bool> attached;
  };
  std::vector<Due> due;
  for (const auto& l : listeners_) {
    if (l.type == e.type && l.capture == capturePhase) due.push_back({l.handler, l.attached});
  }
  // Handlers may attach and detach freely here, since the loop walks copies and never listeners_
  // itself. An expired handler is taken off the live list when its turn comes.
  for (auto& d : due) {
    if (!*d.attached) continue;
    if (d.handler.expired()) {
      off(e.type, d.handler, capturePhase);
      continue;
    }
    d.handler(e);
  }
}

}  // namespace rg
