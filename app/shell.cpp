/*
 * Runs the bind function of each shell screen in turn, all on the one Shell the caller passes in.
 */
#include "app/shell.h"

#include "app/ad_break.h"
#include "app/main_stage.h"
#include "app/menu_scenery.h"
#include "app/music.h"
#include "app/parental_gate.h"
#include "app/store_pages.h"

namespace rg {

void bindShell(Shell& shell) {
  bindMainStage(shell);
  bindMusic(shell);
  bindMenuScenery(shell);
  bindBreakClips(shell);
  bindStorePages(shell);
  bindParentalGate(shell);
}

}  // namespace rg
