#pragma once

#include <memory>

#include "app/settings.h"
#include "app/stage_access.h"
#include "engine/services.h"

namespace rg {

// What the shell's screens reach: the services every screen is given, and the settings.
struct Shell : Services {
  const Settings& settings;
};

// Binds the shell's screens (main stage, music, menu scenery, breaks, store pages) to their
// symbols.
void bindShell(Shell& shell);

// The main stage's narrow face for the play areas; it finds the main stage when called, so it
// can be made before the stage exists.
std::unique_ptr<StageAccess> makeStageAccess(Shell& shell);

}  // namespace rg
