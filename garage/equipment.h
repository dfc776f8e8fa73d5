#pragma once

#include "engine/services.h"

namespace rg {

// Binds the vehicles' switchable equipment: beacons with their looping sirens (and the fire
// engine's lamp clips), lights and searchlights, wipers, and the fire engine's three blinking
// lights, which flash by themselves.
void bindEquipment(Services& services);

}  // namespace rg
