/*
 * Ties symbol names to callbacks that set up the clip they are given, and leaves opening parts and
 * equipment to their own binders.
 */
#include "garage/garage.h"

#include <memory>

#include "garage/bodies.h"
#include "garage/equipment.h"
#include "garage/opening_parts.h"
#include "garage/pojazdy.h"
#include "garage/samochody.h"
#include "garage/teasers.h"
#include "garage/throttle.h"

namespace rg {

void bindGarage(Services& services) {
  // The callbacks keep this pointer, so `services` must outlive them.
  Services* s = &services;
  services.rt.bind("samochody",
                   [s](Clip& c) { c.setBehaviour(std::make_unique<Samochody>(*s, c)); });
  services.rt.bind("pojazdy", [s](Clip& c) { c.setBehaviour(std::make_unique<Pojazdy>(*s, c)); });
  for (const std::string& body : bodyClasses()) {
    // Captures the name by value, as the list from `bodyClasses()` is gone after the loop.
    services.rt.bind(body, [body](Clip& c) { c.setBehaviour(std::make_unique<Body>(c, body)); });
  }
  services.rt.bind("zajawki", [](Clip& c) { bindTeasers(c); });
  bindOpeningParts(services);
  bindEquipment(services);
  services.rt.bind("sterling_dym",
                   [s](Clip& c) { c.setBehaviour(std::make_unique<SterlingDym>(*s, c)); });
}

}  // namespace rg
