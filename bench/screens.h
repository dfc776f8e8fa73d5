#pragma once

// Every screen of the app that the performance table measures, as a child reaches it: one row
// each, shared by the headless benchmark (rg_screens_bench) and the window's (the scripts that
// rg_screen_scripts prints for bench/window_tour.py), so both measure the same moments.

#include <cmath>
#include <string>
#include <vector>

#include "bench/coloring_cases.h"
#include "bench/puzzle_cases.h"

namespace rg::bench {

struct Screen {
  std::string name;
  // The driver script that takes the app there from its launch (or from the menu's intro: every
  // row's `leave` comes back to it, so that one run can tour them all).
  std::string reach;
  // Run once as the measured frames begin: the touch that starts a change. Empty for a screen
  // that is measured as it stands.
  std::string begin;
  // A change is measured over this many frames after `begin`; 0: a steady screen, measured for
  // as long as a run asks.
  int frames = 0;
  // Driver lines run one after the other before each measured tick, cycling: a finger that
  // moves in every frame.
  std::vector<std::string> each;
  // Back to the menu's intro from where the measured frames end.
  std::string leave;
  // What the row needs that may not be in the assets yet (it is skipped, and says so, without).
  std::string needs;

  bool steady() const { return frames == 0; }
};

// Ticks a script advances: the sum of its waits (the rows use no `drag`).
inline long scriptTicks(const std::string& script) {
  long ticks = 0;
  std::size_t at = 0;
  while ((at = script.find("wait ", at)) != std::string::npos) {
    if (at == 0 || script[at - 1] == '\n') {
      const std::size_t end = script.find('\n', at);
      const std::string w = script.substr(at + 5, end == std::string::npos ? end : end - at - 5);
      ticks += w.back() == 's' ? std::lround(std::stod(w) * 60) : std::stol(w);
    }
    at += 5;
  }
  return ticks;
}

inline std::vector<Screen> screens() {
  const std::string menu = "tap btnstart\nwait 1.7s\n";
  // Parked (the police car at 5.4 s), the guide saying its title.
  const std::string garage = menu + "tap btnvehs\nwait 7s\n";
  // Out of the garage: the break shows the interstitial at once, then the paid page, then back.
  const std::string outOfGarage =
      "ad ready\ntap btnback\nwait 10\nad close\nwait 10\ntap btnback\nwait 10\n";
  // Out of the picker or a coloring page's picker: the same break.
  const std::string outOfPicker = outOfGarage;
  const std::string fireBody = "samochody.calosc.samochod.";
  std::vector<Screen> s = {
      {"menu_intro", "wait 3s\n", "", 0, {}, "", ""},
      {"menu_ready", menu + "wait 3s\n", "", 0, {}, "tap btnmore\nwait 1s\n" + outOfGarage, ""},
      {"garage_police", garage, "", 0, {}, outOfGarage, ""},
      {"garage_lifeguard", garage + "tap samochody.btn02\nwait 7s\n", "", 0, {}, outOfGarage, ""},
      {"garage_fire", garage + "tap samochody.btn03\nwait 7s\n", "", 0, {}, outOfGarage, ""},
      // The police car drives in as the garage opens; the others after a change of vehicle: 3 s
      // driving off, then the drive-in and the holder's 2 s zoom, to parking.
      {"garage_drive_in_police", menu, "tap btnvehs\n", 330, {}, outOfGarage, ""},
      {"garage_drive_in_lifeguard", garage, "tap samochody.btn02\n", 402, {}, outOfGarage, ""},
      {"garage_drive_in_fire", garage, "tap samochody.btn03\n", 402, {}, outOfGarage, ""},
      // Beacons flashing and the throttle held: thick smoke.
      {"garage_fire_smoke_beacons",
       garage + "tap samochody.btn03\nwait 7s\ntap " + fireBody + "koguty.btn1\ndown " + fireBody +
           "dym.btn\nwait 2s\n",
       "",
       0,
       {},
       "up " + fireBody + "dym.btn\nwait 1s\n" + outOfGarage,
       fireBody + "dym.smoke"},
  };
  // The puzzle rows: at rest, a piece held and moved round in every frame, and the completed
  // board's 5 s of fades and stars.
  const std::string outOfBoard =
      "ad ready\ntap puzlasrednie.btnback\nwait 10\nad close\nwait 10\n" + outOfPicker;
  for (const auto& c : kPuzzleCases) {
    Screen p{c.name, c.script, "", 0, {}, "", ""};
    if (p.name == "puzzle_drag") {
      for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        p.each.push_back("move " + std::to_string(973.267 + 120 * std::cos(a)) + " " +
                         std::to_string(912.257 + 90 * std::sin(a)));
      }
      p.leave = "up 973.267 912.257\nwait 2s\n" + outOfBoard;
    } else if (p.name == "puzzle_complete") {
      p.frames = 300;
      p.leave = "wait 1s\n" + outOfBoard;
    } else {
      p.leave = outOfBoard;
    }
    s.push_back(p);
  }
  for (const auto& c : kColoringCases) {
    s.push_back(
        {c.name, c.script, "", 0, {}, "ad ready\ntap btnback\nwait 10\n" + outOfPicker, ""});
  }
  // The main break, offline: its status field fades while it polls for an interstitial.
  s.push_back({"break",
               "tap btn_moreappsikona\ntap btnback\nwait 2s\n",
               "",
               0,
               {},
               "ad ready\nwait 3s\nad close\nwait 10\ntap btnback\nwait 10\n",
               ""});
  s.push_back({"more_apps",
               menu + "wait 2s\ntap btnmore\nwait 2s\n",
               "",
               0,
               {},
               "ad ready\ntap btnback\nwait 10\nad close\nwait 10\ntap btnback\nwait 10\n",
               ""});
  s.push_back({"full_version",
               "tap fullvesrionbutton\nwait 2s\n",
               "",
               0,
               {},
               "tap btnback\nwait 10\n",
               ""});
  return s;
}

}  // namespace rg::bench
