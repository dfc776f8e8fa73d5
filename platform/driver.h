#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/runtime.h"
#include "platform/device.h"
#include "platform/sim_ad_client.h"

namespace rg {

// What the scenario driver works on: the running app's runtime and simulated platform.
struct DriverTarget {
  Runtime& rt;
  Device& device;
  SimAdClient& ads;
  // Advances the app by one tick.
  std::function<void()> tick;
  // Renders the current frame to a PNG; false with a message when it cannot.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
};

// Runs a script (the headless driver's language) against the app. Returns the exit status:
// 0 when the script ran to its end or the app exited, 1 when an expectation failed, 2 when the
// script is wrong. Output lines of print, channels and miss go to `out`; failures to `err` as
// "script:LINE: ...".
int runScript(const std::string& script, DriverTarget& target, std::ostream& out,
              std::ostream& err);

}  // namespace rg
