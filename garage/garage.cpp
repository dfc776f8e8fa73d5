#include "garage/garage.h"

namespace rg {

void bindGarage(Services& /*services*/) {}

}  // namespace rg
