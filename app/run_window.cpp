/*
 * Refuses the windowed mode: prints a notice and returns status 1.
 */
#include <iostream>

#include "app/run.h"

namespace rg {

int runWindow(const CommandLine&, const Settings&) {
  std::cerr << "rescue-garage: no window yet\n";
  return 1;
}

}  // namespace rg
