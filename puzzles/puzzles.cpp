/*
 * Sets up the puzzle part by binding its screen, boards and rewards to clips.
 */
#include "puzzles/puzzles.h"

#include "puzzles/board.h"
#include "puzzles/reward.h"
#include "puzzles/screen.h"

namespace rg {

void bindPuzzles(Services& services, StageAccess& stage) {
  bindPuzzleScreen(services, stage);
  bindBoards(services);
  bindRewards(services);
}

}  // namespace rg
