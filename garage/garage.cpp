/*
 * Connects the garage's clip classes to their logic, through functions that receive a clip and set
 * it up.
 */
#include "garage/garage.h"

#include <memory>
#include <vector>

#include "garage/bodies.h"
#include "garage/equipment.h"
#include "garage/garage_screen.h"
#include "garage/names.h"
#include "garage/opening_parts.h"
#include "garage/teasers.h"
#include "garage/throttle.h"
#include "garage/toggle_table.h"
#include "garage/vehicle_holder.h"

namespace rg {

namespace name = names::garage;

void bindGarage(Services& services, const std::string& assetsDir) {
  // The bound functions keep a copy of this pointer, so `services` must outlive them.
  Services* s = &services;
  services.rt.bind(name::kScreen,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<GarageScreen>(*s, c)); });
  services.rt.bind(name::kHolderClass,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<VehicleHolder>(*s, c)); });
  for (const char* body : name::kBodies) {
    // The name is captured by value because the loop variable does not last; `Body` picks its
    // hotspots by it.
    services.rt.bind(body, [body](Clip& c) { c.setBehaviour(std::make_unique<Body>(c, body)); });
  }
  services.rt.bind(name::kTeasers, [](Clip& c) { bindTeasers(c); });
  std::vector<std::string> problems;
  // The table is read in full before binding starts, and its problems are reported without holding
  // back the bindings below.
  bindOpeningParts(services, readToggleTable(assetsDir, problems), problems);
  for (const auto& p : problems) services.rt.report(p);
  bindEquipment(services);
  services.rt.bind(name::kThrottle,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<Throttle>(*s, c)); });
}

}  // namespace rg
