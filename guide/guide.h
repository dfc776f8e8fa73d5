#pragma once

#include "engine/services.h"

namespace rg {

// Binds the guide's classes to their symbols.
void bindGuide(Services& services);

}  // namespace rg
