/*
 * Flushes standard output before testing it, since a buffered write may fail only at the flush.
 */
#include "desktop/output_status.h"

#include <iostream>

namespace rg {

int statusAfterOutput(int status) {
  std::cout.flush();
  if (std::cout || status != 0) return status;
  std::cerr << "rescue-garage: standard output could not be written: the trace and prints are "
               "incomplete\n";
  return 1;
}

}  // namespace rg
