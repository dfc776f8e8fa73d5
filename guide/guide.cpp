#include "guide/guide.h"

namespace rg {

void bindGuide(Services& /*services*/) {}

}  // namespace rg
