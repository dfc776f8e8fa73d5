#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rg {

// The command line of rescue-garage.
struct CommandLine {
  bool help = false;     // --help: print usage and exit 0
  bool version = false;  // --version: print the version and exit 0
  bool headless = false;
  std::string script;    // a file, or "-" for standard input; in a window, played in real time
  std::string frameLog;  // window: the file of its ticks and frames, for measuring
  bool trace = false;
  std::string settingsFile;
  std::string assetsDir;
  std::uint64_t seed = 1;
  bool seedGiven = false;
  int width = 0, height = 0;  // --size (headless pictures) or --window
  bool fullscreen = false;
};

// Sizes that --window and --size take, on each side.
inline constexpr int kMinSide = 16;
inline constexpr int kMaxSide = 8192;

// Returns nothing and sets `error` to one line when the command line is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

// The usage text that --help prints.
std::string usage();

}  // namespace rg
