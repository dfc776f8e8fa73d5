#pragma once

#include "app/options.h"
#include "app/settings.h"

namespace rg {

// Each returns the process's exit status.
int runHeadless(const CommandLine& cl, const Settings& settings);
int runWindow(const CommandLine& cl, const Settings& settings);

}  // namespace rg
