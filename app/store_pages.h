#pragma once

#include "app/shell.h"

namespace rg {

// The more-apps page (frame 5) and the paid-edition page (frame 6): buttons that open store links.
void bindStorePages(Shell& shell);

}  // namespace rg
