#pragma once

#include "app/stage_access.h"
#include "engine/services.h"

namespace rg {

// Binds the coloring screen's classes to their symbols; `stage` is what it may ask of the main
// stage.
void bindColoring(Services& services, StageAccess& stage);

}  // namespace rg
