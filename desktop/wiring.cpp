/*
 * Builds the runtime, then the services, then the shell that refers to them all, and binds screens
 * and play areas to that shell. Later objects hold references to earlier ones, which fixes the
 * order.
 */
#include "desktop/wiring.h"

#include "coloring/coloring.h"
#include "garage/garage.h"
#include "guide/guide.h"
#include "puzzles/puzzles.h"

namespace rg {

Wiring::Wiring(Parts parts)
    : settings_(std::move(parts.settings)),
      assetsDir_(std::move(parts.assetsDir)),
      random_(parts.seed) {
  rt_ =
      std::make_unique<Runtime>(parts.library, parts.sound, parts.shapes, parts.trace, assetsDir_);
  device_ = std::make_unique<Device>(*rt_);
  ads_ = std::make_unique<SimAdClient>(*rt_, parts.adMode, settings_.fillDelay);
  links_ = std::make_unique<Links>(parts.trace, std::move(parts.openUrl), parts.diagnostics);
  shell_ = std::make_unique<Shell>(Shell{{*rt_, *ads_, *links_, *device_, random_}, settings_});
  stageAccess_ = makeStageAccess(*shell_);
}

// Left to the members' reverse order, rt_ would be destroyed after the services, as it is declared
// before them.
Wiring::~Wiring() {
  ads_->onShowing = nullptr;
  rt_.reset();
}

void Wiring::bindShell() {
  // Lets bindAll follow an earlier bindShell without binding the screens twice.
  if (shellBound_) return;
  shellBound_ = true;
  rg::bindShell(*shell_);
}

void Wiring::bindAll() {
  // The main stage knows no play area; this is where each one is bound.
  bindShell();
  bindGuide(*shell_);
  bindGarage(*shell_, assetsDir_);
  bindPuzzles(*shell_, *stageAccess_);
  bindColoring(*shell_, *stageAccess_);
}

}  // namespace rg
