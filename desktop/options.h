#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rg {

// The command line of rescue-garage.
struct CommandLine {
  bool headless = false;
  std::string script;  // a file, or "-" for standard input
  bool trace = false;
  std::string settingsFile;
  std::string assetsDir;
  std::uint64_t seed = 1;
  int width = 0, height = 0;  // --size (headless pictures) or --window
  bool fullscreen = false;
};

// Returns nothing and sets `error` to one line when the command line is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace rg
