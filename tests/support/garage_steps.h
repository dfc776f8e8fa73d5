#pragma once

#include <functional>
#include <string>

namespace rg::test {

// The app's own timings on the way into the garage and between its vehicles, in ticks, so that a
// test waits for a named step rather than a bare number.
namespace steps {
// The menu's buttons fly in and come live 1.7 s after Start.
inline constexpr int kMenuButtonsIn = 102;
// A vehicle drives off in 3 s after its button.
inline constexpr int kDriveOff = 180;
// The next one waits 1.1 s while the guide fades in, drives in for 2.6 s and parks.
inline constexpr int kDriveIn = 222;
// From a vehicle button to the chosen vehicle parked.
inline constexpr int kSwitchVehicle = kDriveOff + kDriveIn;
// From the garage's first frame to the first vehicle parked and its title line spoken.
inline constexpr int kFirstParkedAndIntroduced = 400;
}  // namespace steps

// The child's way from the menu's first frame into the garage: Start, the buttons flying in, the
// vehicles button. `press` touches an element by its path; `ticks` lets the app run.
inline void toTheGarage(const std::function<void(const std::string& path)>& press,
                        const std::function<void(int ticks)>& ticks) {
  press("btnstart");
  ticks(steps::kMenuButtonsIn);
  press("btnvehs");
}

}  // namespace rg::test
