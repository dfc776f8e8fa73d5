#pragma once

#include <string>
#include <vector>

#include "engine/services.h"
#include "garage/toggle_table.h"

namespace rg {

// Binds the vehicles' opening parts: the doors, trunks and hoods and the fire engine's engine
// cover (each a toggle whose sounds, frames and lines are its row of `table`), and the fire
// engine's two roller shutters. A toggle without a usable row stays closed and silent; what is
// wrong with the table is added to `problems`.
void bindOpeningParts(Services& services, const ToggleTable& table,
                      std::vector<std::string>& problems);

}  // namespace rg
