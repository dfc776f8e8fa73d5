#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/runtime.h"
#include "platform/ads/sim_ad_client.h"
#include "platform/device/device.h"

namespace rg {

// The main stage's screens, one per frame.
inline constexpr int kScreens = 7;

// What the app holds alive now.
struct LiveCounts {
  std::size_t elements = 0;  // made by the runtime and not yet freed, wherever they are held
  std::size_t tweens = 0;    // running
  std::size_t channels = 0;  // sound channels playing
  std::size_t handlers = 0;  // attached, over the display tree, channels, ads, device, frame hook
};

// How much a screen may hold: above the most that the monkey measured on it over a million
// events (README, "Reliability"), with room, so that only a leak crosses it.
struct ScreenLimits {
  std::size_t elements, tweens, channels, handlers;
};
const ScreenLimits& screenLimits(int screen);

// Checks the app between two events, and counts what it holds. Returns what is wrong, or "":
// - the main stage rests on one of its screens (frames 1 to 7, its play head stopped);
// - at most one advertisement break runs (one handler of the ad's close, at most);
// - no handler is attached twice: no element, channel or service holds two live handlers of one
//   code and one owner for one event and phase (a handler made anew instead of reused);
// - while the app is in front its frame clock runs;
// - the counts stay within the screen's limits;
// - no link was opened: `linksOpened` counts those opened since the checks began (a link leaves
//   the app, so one opened by random hands is one a child could open).
std::string checkInvariants(Runtime& rt, const Device& device, const SimAdClient& ads,
                            LiveCounts& counts, std::uint64_t linksOpened = 0);

// The dotted path of an element from the stage ("-" for the stage, "?" for an unnamed step).
std::string pathOf(const DisplayObject* el);

}  // namespace rg
