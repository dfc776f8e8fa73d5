#include "desktop/options.h"

#include <cstdlib>

namespace rg {

namespace {

bool parseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long a = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + x) return false;
  const long b = std::strtol(s.c_str() + x + 1, &end, 10);
  if (*end != '\0' || a < 16 || b < 16 || a > 8192 || b > 8192) return false;
  w = int(a);
  h = int(b);
  return true;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
  CommandLine cl;
  bool window = false, size = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--trace") {
      cl.trace = true;
    } else if (a == "--fullscreen") {
      cl.fullscreen = true;
    } else if (a == "--script") {
      if (!value(cl.script)) return std::nullopt;
    } else if (a == "--settings") {
      if (!value(cl.settingsFile)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(cl.assetsDir)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      if (*end != '\0' || v[0] == '-') {
        error = "--seed takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      cl.seed = s;
    } else if (a == "--size" || a == "--window") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, cl.width, cl.height)) {
        error = a + " takes WIDTHxHEIGHT from 16 to 8192, not '" + v + "'";
        return std::nullopt;
      }
      (a == "--size" ? size : window) = true;
    } else {
      error = "unknown option '" + a + "' (see the README for the command line)";
      return std::nullopt;
    }
  }
  if (cl.headless && cl.script.empty()) {
    error = "--headless needs --script FILE or --script -";
    return std::nullopt;
  }
  if (!cl.headless) {
    if (!cl.script.empty() || cl.trace || size) {
      error = "--script, --trace and --size go with --headless";
      return std::nullopt;
    }
  } else if (window || cl.fullscreen) {
    error = "--window and --fullscreen have no meaning with --headless";
    return std::nullopt;
  }
  return cl;
}

}  // namespace rg
