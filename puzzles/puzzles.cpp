#include "puzzles/puzzles.h"

namespace rg {

void bindPuzzles(Services& /*services*/, StageAccess& /*stage*/) {}

}  // namespace rg
