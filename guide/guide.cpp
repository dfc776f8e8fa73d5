/*
 * Attaches behaviour to the guide's symbols: each class name is bound to a function that the
 * runtime gives a clip, and that function sets a behaviour object on it or fills in its frame
 * actions.
 */
#include "guide/guide.h"

#include <memory>

#include "guide/bazo.h"
#include "guide/guide_pulse.h"
#include "guide/guide_switch.h"

namespace rg {

void bindGuide(Services& services) {
  // The bound functions are run after this call too, so they keep a pointer to the services, which
  // must outlive the bindings.
  Services* s = &services;
  services.rt.bind("bazo_types", [s](Clip& c) { c.setBehaviour(std::make_unique<Bazo>(*s, c)); });
  services.rt.bind("ogolne", [](Clip& c) { c.setBehaviour(std::make_unique<Ogolne>(c)); });
  services.rt.bind("usta", [](Clip& c) { bindMouth(c); });
  // The touch routing flag rests on whichever of its two frames it is sent to.
  services.rt.bind("kontrol", [](Clip& c) {
    Clip* self = &c;
    for (int f = 1; f <= c.totalFrames(); ++f) c.setAction(f, [self] { self->stop(); });
  });
  services.rt.bind("pulsbazoa", [s](Clip& c) { c.setBehaviour(std::make_unique<Puls>(*s, c)); });
  services.rt.bind("ikonabazoa", [s](Clip& c) { c.setBehaviour(std::make_unique<Ikona>(*s, c)); });
  services.rt.bind("bazokontrol", [](Clip& c) { bindSwitchState(c); });
}

}  // namespace rg
