#pragma once

#include "engine/services.h"

namespace rg {

// Binds the vehicles' opening parts: the doors, trunks and hoods (one toggle, driven by a table
// of their sounds, frames and lines), the fire engine's two roller shutters and its engine cover
// with its lights.
void bindOpeningParts(Services& services);

}  // namespace rg
