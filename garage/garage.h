#pragma once

#include <string>

#include "engine/services.h"

namespace rg {

// Binds the garage's classes to their symbols. The doors', trunks' and hoods' table is read from
// `assetsDir`; what is wrong with it is reported to the runtime, as the wrong names are.
void bindGarage(Services& services, const std::string& assetsDir);

}  // namespace rg
