#include "coloring/coloring.h"

namespace rg {

void bindColoring(Services& /*services*/, StageAccess& /*stage*/) {}

}  // namespace rg
