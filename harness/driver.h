#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/runtime.h"
#include "platform/ads/sim_ad_client.h"
#include "platform/device/device.h"

namespace rg {

// What the scenario driver works on: the running app's runtime and simulated platform.
struct DriverTarget {
  std::reference_wrapper<Runtime> rt;
  std::reference_wrapper<Device> device;
  std::reference_wrapper<SimAdClient> ads;
  // Advances the app by one tick.
  std::function<void()> tick;
  // Renders the current frame to a PNG; false with a message when it cannot.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  // The signal that asked the run to stop (SIGINT, SIGTERM), or 0; looked at between ticks.
  std::function<int()> stopRequested = nullptr;
  // Replaces the app by a new one, launched, and points rt, device and ads at it: the monkey's
  // exiting keys end an app and its run goes on in the next. Null where a run has one app only;
  // the monkey then presses no exiting key.
  std::function<void(DriverTarget&)> restart = nullptr;
  // How many links the app shown now has opened (each one leaves the app), or null where the
  // run cannot tell; the monkey checks that it opens none.
  std::function<std::uint64_t()> linksOpened = nullptr;
};

// The ranges of the numbers the language takes; a number outside its range is a wrong script.
inline constexpr long kMaxWaitTicks = 10'000'000;      // wait N, and wait Ss once rounded to ticks
inline constexpr double kMaxCoordinate = 100'000;      // X and Y of touches, hit and drag
inline constexpr long kMaxDragSteps = 100'000;         // drag's N
inline constexpr long kMaxFrameNumber = 1'000'000;     // expect screen N, expect frame PATH N
inline constexpr double kMaxPropValue = 1e9;           // expect prop's VALUE and TOL (in size)
inline constexpr long kMaxMonkeyEvents = 100'000'000;  // monkey's N
// A script is text of at most this many bytes.
inline constexpr std::size_t kScriptLimit = 4 * 1024 * 1024;

// Runs a script (the headless driver's language) against the app. Returns the exit status:
// 0 when the script ran to its end or the app exited, 1 when an expectation failed, 2 when the
// script is wrong, 128 + the signal when a stop signal ended the run. Output lines of print,
// channels and miss go to `out`; failures to `err` as "script:LINE: ...", with any text of the
// script quoted safely (control bytes escaped, long words cut).
int runScript(const std::string& script, DriverTarget& target, std::ostream& out,
              std::ostream& err);

}  // namespace rg
