#pragma once

#include "engine/services.h"

namespace rg {

// Binds the garage's classes to their symbols.
void bindGarage(Services& services);

}  // namespace rg
