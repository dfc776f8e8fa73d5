#pragma once

#include <memory>
#include <string>

#include "engine/platform.h"
#include "engine/runtime.h"

namespace rg {

// What every screen's logic is given: the runtime and the device's services. Screens and play
// areas reach the platform only through these interfaces.
struct Services {
  Runtime& rt;
  AdClient& ads;
  LinkOpener& links;
  Lifecycle& life;
  Random& random;

  Clip* stage() const { return rt.root(); }
  // These helpers look a named element up by a dotted path from a holder. A name that the
  // holder's timeline never places is reported as a wrong name (`DisplayObject::lookup`); one
  // that exists only on other frames is simply not there now. Use `find` for children that code
  // adds itself.
  // A named element of a clip, as a clip (null when missing or not a clip).
  static std::shared_ptr<Clip> clipOf(const DisplayObject* holder, const std::string& name) {
    auto el = holder ? holder->lookup(name) : nullptr;
    return el && el->asClip() ? std::static_pointer_cast<Clip>(el) : nullptr;
  }
  static std::shared_ptr<DisplayObject> el(const DisplayObject* holder, const std::string& name) {
    return holder ? holder->lookup(name) : nullptr;
  }
  // Sets x or y of a named element, if it exists.
  static void place(const DisplayObject* holder, const std::string& name, double x) {
    if (auto e = el(holder, name)) e->setX(x);
  }
  static void placeY(const DisplayObject* holder, const std::string& name, double y) {
    if (auto e = el(holder, name)) e->setY(y);
  }
};

// Attaches one pointer-down handler to a named element, if it exists; attaching twice is harmless.
inline void onDown(const DisplayObject* holder, const std::string& name, const Handler& h) {
  if (auto e = Services::el(holder, name)) e->on(EventType::PointerDown, h);
}
inline void offDown(const DisplayObject* holder, const std::string& name, const Handler& h) {
  if (auto e = Services::el(holder, name)) e->off(EventType::PointerDown, h);
}

}  // namespace rg
