// Prints the driver scripts that take the app to the screens of bench/screens.h, for the window
// (rescue-garage --window WxH --script FILE) or headless:
//   rg_screen_scripts list             the rows: NAME KIND REACH_TICKS FRAMES NEEDS
//   rg_screen_scripts NAME SECONDS     to the screen, then SECONDS of it (a change: its frames)
//   rg_screen_scripts tour SECONDS [NAME...]
//                                      every screen (or those named) after the other, SECONDS
//                                      each, back to the menu's intro between them
// A measured span starts at the tick REACH_TICKS of the row (the reach's waits) and lasts
// FRAMES ticks (a steady screen: SECONDS * 60). In the tour a comment before each row's span
// says where it is: "#@ NAME START FRAMES".
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/screens.h"

namespace {

using rg::bench::Screen;

// The measured span: `begin`, then a tick at a time with the row's moves before each.
std::string span(const Screen& s, double seconds) {
  const long frames = s.steady() ? std::lround(seconds * 60) : s.frames;
  std::string out = s.begin;
  if (s.each.empty()) return out + "wait " + std::to_string(frames) + "\n";
  for (long i = 0; i < frames; ++i) {
    out += s.each[std::size_t(i) % s.each.size()] + "\nwait 1\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const auto all = rg::bench::screens();
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "list" && argc == 2) {
    for (const auto& s : all) {
      std::cout << s.name << ' ' << (s.steady() ? "steady" : "change") << ' '
                << rg::bench::scriptTicks(s.reach) << ' ' << s.frames << ' '
                << (s.needs.empty() ? "-" : s.needs) << '\n';
    }
    return 0;
  }
  if (argc >= 3) {
    const double seconds = std::atof(argv[2]);
    if (what == "tour") {
      long at = 0;
      for (const auto& s : all) {
        if (argc > 3 && std::find(argv + 3, argv + argc, s.name) == argv + argc) continue;
        const std::string measured = span(s, seconds);
        at += rg::bench::scriptTicks(s.reach);
        std::cout << "# " << s.name << '\n'
                  << s.reach << "#@ " << s.name << ' ' << at << ' '
                  << rg::bench::scriptTicks(measured) << '\n'
                  << measured << s.leave;
        at += rg::bench::scriptTicks(measured) + rg::bench::scriptTicks(s.leave);
      }
      return 0;
    }
    for (const auto& s : all) {
      if (s.name == what && argc == 3) {
        std::cout << s.reach << span(s, seconds);
        return 0;
      }
    }
  }
  std::cerr << "usage: rg_screen_scripts list | NAME SECONDS | tour SECONDS [NAME...]\n";
  return 2;
}
