#pragma once

#include "app/settings.h"
#include "desktop/options.h"

namespace rg {

// Each returns the process's exit status.
int runHeadless(const CommandLine& cl, const Settings& settings);
int runWindow(const CommandLine& cl, const Settings& settings);

}  // namespace rg
