#pragma once

namespace rg {

// The exit status of a run once its standard output is flushed: a run that ended well but whose
// trace or prints could not all be written (a full disk, a closed file) did not end well. It says
// so in one line on standard error and gives 1; any other status stands as it is.
int statusAfterOutput(int status);

}  // namespace rg
