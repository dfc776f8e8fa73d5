#pragma once

#include "engine/services.h"

namespace rg {

// A whole number from lo to hi, each equally likely: lo plus the whole part of a uniform number
// in [0, 1) times the count of numbers in the range.
int randomRange(Random& random, int lo, int hi);

// `myPicture` shows one of its frames 2, 3 and 4 at random each time it is made.
void bindMyPicture(Services& services);

}  // namespace rg
