#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace rg {

// Reads a whole input file (a script or a settings file), never more than `limit` bytes, so that
// /dev/zero or a huge file is refused instead of eating the memory. `path` "-" reads standard
// input. A folder, or anything but a regular file, a pipe or a character device, is refused.
// On a problem returns nothing and sets `error` to one line that begins with `what` ("the
// script", "the settings file") and quotes the path. Stops early when a stop signal arrives.
std::optional<std::string> readInputFile(const std::string& path, std::size_t limit,
                                         const std::string& what, std::string& error);

}  // namespace rg
