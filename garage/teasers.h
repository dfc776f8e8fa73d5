#pragma once

#include "engine/clip.h"

namespace rg {

// The teasers `zajawki`: frame 1 rests, showing nothing; each teaser plays from its first frame
// (2, 100, ... 600) and at its last frame goes back to rest. A teaser button sends the clip to
// its teaser's first frame at once, also while another plays. A teaser takes no touch.
void bindTeasers(Clip& clip);

}  // namespace rg
