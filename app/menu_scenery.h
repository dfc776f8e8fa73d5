#pragma once

#include "app/shell.h"

namespace rg {

// The menu backdrop and its scenery clips: endless tweens started in each clip's first frame,
// running for as long as the clip exists.
void bindMenuScenery(Shell& shell);

}  // namespace rg
