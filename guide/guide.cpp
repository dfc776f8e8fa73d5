/*
 * Ties each of the guide's symbols to the code that drives it: the player, general lines, pulse
 * and switch become behaviours owned by their clip, while the mouth, routing flag and switch state
 * get only frame actions.
 */
#include "guide/guide.h"

#include <memory>

#include "guide/general_lines.h"
#include "guide/guide_player.h"
#include "guide/guide_pulse.h"
#include "guide/guide_switch.h"
#include "guide/names.h"

namespace rg {

namespace name = names::guide;

void bindGuide(Services& services) {
  // The stored bindings keep this pointer, so the services must outlive them.
  Services* s = &services;
  services.rt.bind(name::kGuideClass,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<GuidePlayer>(*s, c)); });
  services.rt.bind(name::kGeneralLines,
                   [](Clip& c) { c.setBehaviour(std::make_unique<GeneralLines>(c)); });
  services.rt.bind(name::kMouth, [](Clip& c) { bindMouth(c); });
  // The touch routing flag rests on whichever of its two frames it is sent to.
  services.rt.bind(name::kRouting, [](Clip& c) {
    // Every frame stops, so the flag stays where handOver (2) or takeBack (1) put it.
    Clip* self = &c;
    for (int f = 1; f <= c.totalFrames(); ++f) c.setAction(f, [self] { self->stop(); });
  });
  services.rt.bind(name::kPulseClass,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<GuidePulse>(*s, c)); });
  services.rt.bind(name::kSwitch,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<GuideSwitch>(*s, c)); });
  services.rt.bind(name::kSwitchState, [](Clip& c) { bindSwitchState(c); });
}

}  // namespace rg
