/*
 * Turns the command line into a CommandLine, or into an error text and no result. Arguments are
 * taken from left to right, each option raising a flag or storing its value, and an unknown option
 * or a bad value ends the parse at once. Rules between options are checked after the loop, so
 * their order on the line does not matter.
 */
#include "desktop/options.h"

#include <limits>

#include "platform/base/parse_number.h"

namespace rg {

namespace {

// Only the first x splits the text: 800x600 gives 800 and 600, while 800x600x2 hands 600x2 to
// parseWhole() as the height. w and h are written once both sides have passed, so a refused size
// leaves the caller's values alone.
bool parseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a = 0, b = 0;
  if (!parseWhole(s.substr(0, x), kMaxSide, a) || !parseWhole(s.substr(x + 1), kMaxSide, b)) {
    return false;
  }
  if (a < kMinSide || b < kMinSide) return false;
  w = int(a);
  h = int(b);
  return true;
}

}  // namespace

// The limits are typed out here and again in the error texts below, so a change to kMinSide or
// kMaxSide has to be repeated in both.
std::string usage() {
  return "usage:\n"
         "  rescue-garage [--settings FILE] [--fullscreen] [--window WxH] [--seed N] [--assets "
         "DIR]\n"
         "                [--script FILE|-] [--frame-log FILE]\n"
         "  rescue-garage --headless --script FILE|- [--trace] [--settings FILE] [--seed N]\n"
         "                [--size WxH] [--assets DIR]\n"
         "  rescue-garage --help | --version\n"
         "\n"
         "  --settings FILE  the settings file (JSON; see docs/settings.example.json)\n"
         "  --fullscreen     start full screen (F11 toggles)\n"
         "  --window WxH     the window's size, 16 to 8192 a side, fitted to the display\n"
         "  --assets DIR     the assets folder (default: the one the app was built with)\n"
         "  --headless       no window and no sound device: run a scenario script\n"
         "  --script FILE|-  the script to run (- reads standard input); in a window it is\n"
         "                   played in real time and the window closes at its end\n"
         "  --frame-log FILE window: write a line per tick and per frame shown, for measuring\n"
         "  --trace          print one line per event on standard output\n"
         "  --seed N         the random seed, 0 to 18446744073709551615 (headless default 1;\n"
         "                   the window picks one at random without it)\n"
         "  --size WxH       the size of screenshots, 16 to 8192 a side (default: the stage)\n"
         "\n"
         "The scenario language and the trace are described in docs/driver.md.\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine cl;
  bool window = false, size = false;
  const std::string seeHelp = " (see rescue-garage --help)";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i past it, so that the loop does not
    // read it as an option. An empty argument counts as missing, but one with dashes is accepted:
    // --script --trace makes --trace the script's name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value" + seeHelp;
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--version") {
      cl.version = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--trace") {
      cl.trace = true;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--script") {
      if (!value(cl.script)) return std::nullopt;
    } else if (a == "--frame-log") {
      if (!value(cl.frameLog)) return std::nullopt;
    } else if (a == "--settings") {
      if (!value(cl.settingsFile)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(cl.assetsDir)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!parseWhole(v, std::numeric_limits<std::uint64_t>::max(), cl.seed)) {
        error = "--seed takes a whole number from 0 to 18446744073709551615, not " + quote(v);
        return std::nullopt;
      }
      // Kept apart from the value, since a given seed equal to the default could not be told from
      // none.
      cl.seedGiven = true;
    } else if (a == "--size" || a == "--window") {
      // Both options write the same width and height. The flags size and window remember which was
      // used; one is refused without --headless and the other with it, so a line that passes gives
      // the numbers one meaning.
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, cl.width, cl.height)) {
        error = a + " takes WIDTHxHEIGHT, each a whole number from 16 to 8192, not " + quote(v);
        return std::nullopt;
      }
      (a == "--size" ? size : window) = true;
    } else {
      error = "unknown option " + quote(a) + seeHelp;
      return std::nullopt;
    }
  }
  // Asking for help or the version is never wrong, whatever else is on the line.
  if (cl.help || cl.version) return cl;
  // Standard input can be read to its end only once, so the second reader would find nothing left.
  if (cl.script == "-" && cl.settingsFile == "-") {
    error = "--script - and --settings - cannot both read standard input";
    return std::nullopt;
  }
  if (cl.headless && cl.script.empty()) {
    error = "--headless needs --script FILE or --script -" + seeHelp;
    return std::nullopt;
  }
  // An option that has no use in the chosen mode is an error instead of being ignored. --script,
  // --seed, --settings and --assets are in neither test, as both modes take them.
  if (!cl.headless) {
    if (cl.trace || size) {
      error = "--trace and --size go with --headless" + seeHelp;
      return std::nullopt;
    }
  } else if (window || cl.fullscreen || !cl.frameLog.empty()) {
    error = "--window, --fullscreen and --frame-log have no meaning with --headless" + seeHelp;
    return std::nullopt;
  }
  return cl;
}

}  // namespace rg
