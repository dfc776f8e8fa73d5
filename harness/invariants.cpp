/*
 * Takes stock of a running app between two events and reports the first broken rule as one line of
 * text, or an empty string when all hold. checkInvariants drives the work: it reads the runtime's
 * totals, looks at the main stage, then visits each emitter through twice, which looks for doubled
 * handlers and adds to the handler count in the same pass. The limits come last because they need
 * that count complete. pathOf names elements in these messages, and the reach code and the monkey
 * use it too.
 */
#include "harness/invariants.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

namespace rg {

namespace {

// About twice the most that 10^6 monkey events measured on each screen (in brackets: elements,
// tweens, channels, handlers), so that only a leak crosses them. Index 0 is unused. See
// docs/reliability.md; measure again with tools/monkey.sh when a screen changes.
constexpr std::array<ScreenLimits, kScreens + 1> kLimits = {{
    {0, 0, 0, 0},
    {120, 80, 6, 40},    // 1 menu          (52, 34, 3, 15)
    {260, 60, 14, 64},   // 2 garage        (143, 28, 7, 41)
    {240, 64, 20, 128},  // 3 puzzles       (115, 32, 8, 64)
    {370, 48, 6, 64},    // 4 coloring book (185, 21, 1, 31)
    {100, 48, 6, 52},    // 5 more apps     (51, 23, 1, 26)
    {110, 56, 12, 32},   // 6 paid edition  (56, 23, 5, 16)
    {40, 48, 14, 24},    // 7 break         (19, 18, 8, 12)
}};

const char* eventName(EventType t) {
  switch (t) {
    case EventType::PointerDown:
      return "pointer down";
    case EventType::PointerUp:
      return "pointer up";
    case EventType::Click:
      return "click";
    case EventType::PointerMove:
      return "pointer move";
    case EventType::SoundComplete:
      return "sound complete";
    case EventType::Activate:
      return "activate";
    case EventType::Deactivate:
      return "deactivate";
    case EventType::KeyDown:
      return "key down";
    case EventType::AdOpened:
      return "ad opened";
    case EventType::AdClosed:
      return "ad closed";
    case EventType::AdFailed:
      return "ad failed";
    case EventType::AdLeftApp:
      return "ad left app";
    case EventType::EnterFrame:
      return "enter frame";
  }
  return "?";
}

// __cxa_demangle allocates its result with malloc when given no buffer, so the pointer is released
// with std::free and not delete. When demangling fails, the raw type name is returned instead.
std::string demangled(const std::type_info& t) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : t.name();
}

// Counts the emitter's handlers; returns a handler of one code and owner attached twice, or "".
template <typename Where>
std::string twice(const EventEmitter& e, Where where, std::size_t& handlers) {
  // The list starts empty on each call, so a handler is compared only with others on the same
  // emitter. The same code and owner on two elements is no duplicate, nor is one handler in both
  // the capture and the other phase.
  std::vector<std::tuple<EventType, bool, const std::type_info*, const void*>> seen;
  std::string found;
  e.forEachListener([&](EventType type, bool capture, const Handler& h) {
    ++handlers;
    const auto key = std::make_tuple(type, capture, &h.code(), h.owner());
    // Only the first duplicate is described, but the walk goes on so that the handler count stays
    // complete.
    if (found.empty() && std::find(seen.begin(), seen.end(), key) != seen.end()) {
      found = "a handler is attached twice: " + where() + ", " + eventName(type) +
              (capture ? " (capture)" : "") + ", " + demangled(h.code());
    }
    seen.push_back(key);
  });
  return found;
}

// For example, 130 elements on screen 1 give "too many live elements on screen 1: 130, more than
// its 120".
std::string over(const char* what, std::size_t have, std::size_t limit, int screen) {
  return std::string("too many ") + what + " on screen " + std::to_string(screen) + ": " +
         std::to_string(have) + ", more than its " + std::to_string(limit);
}

}  // namespace

// Out-of-range numbers are clamped, not refused: 9 gets the limits of screen 7, and -2 gets entry
// 0, where every limit is zero.
const ScreenLimits& screenLimits(int screen) {
  return kLimits[std::size_t(std::clamp(screen, 0, kScreens))];
}

// Walks up from the element and puts each name in front of the path. The loop ends at the element
// without a parent, whose own name is left out: a "door" in an unnamed clip in "garage" gives
// "garage.?.door". A null pointer gives "-", just as the stage does.
std::string pathOf(const DisplayObject* el) {
  std::string path;
  for (; el && el->parent(); el = el->parent()) {
    const std::string name = el->name.empty() ? "?" : el->name;
    path = path.empty() ? name : name + "." + path;
  }
  return path.empty() ? "-" : path;
}

std::string checkInvariants(Runtime& rt, const Device& device, const SimAdClient& ads,
                            LiveCounts& counts, std::uint64_t linksOpened) {
  // The handler count is built up by adding, so a struct used again must start from zero.
  counts = {};
  counts.elements = rt.liveElements();
  counts.tweens = rt.tweens().size();
  const auto channels = rt.sound().playing();
  counts.channels = channels.size();

  std::string problem;
  // Keeps the first problem and drops later ones, so the order of the checks decides which is
  // reported. No check returns early, since the caller also wants the counts.
  auto note = [&](std::string p) {
    if (problem.empty()) problem = std::move(p);
  };
  const Clip* stage = rt.root();
  int screen = 0;
  if (!stage) {
    note("there is no main stage");
  } else {
    screen = stage->currentFrame();
    if (stage->totalFrames() != kScreens) {
      note("the main stage has " + std::to_string(stage->totalFrames()) + " frames, not " +
           std::to_string(kScreens));
    } else if (screen < 1 || screen > kScreens) {
      // Each test relies on the ones before it: the frame number is judged only when the stage has
      // the expected number of frames, and the play head only when that frame is a screen.
      note("the main stage shows frame " + std::to_string(screen) + ", which is no screen");
    } else if (stage->isPlaying()) {
      note("the main stage plays on from screen " + std::to_string(screen));
    }
  }

  std::size_t closers = 0;
  ads.forEachListener(
      [&](EventType t, bool, const Handler&) { closers += t == EventType::AdClosed; });
  if (closers > 1) note(std::to_string(closers) + " advertisement breaks run at once");

  // The argument is evaluated before note looks at what it holds, so these handlers are counted
  // even when a problem was found earlier.
  note(twice(
      ads, [] { return std::string("the ad client"); }, counts.handlers));
  note(twice(
      device, [] { return std::string("the device"); }, counts.handlers));
  note(twice(
      rt.frames(), [] { return std::string("the frame hook"); }, counts.handlers));
  for (const auto& ch : channels) {
    const Channel* c = ch.get();
    note(twice(
        *c, [c] { return "channel " + std::to_string(c->id()) + " " + c->path(); },
        counts.handlers));
  }
  if (stage) {
    // The tree is walked with an explicit stack, so deep nesting does not use up the call stack.
    // The raw pointers stay valid because the tree is only read here.
    std::vector<const DisplayObject*> stack{stage};
    while (!stack.empty()) {
      const DisplayObject* at = stack.back();
      stack.pop_back();
      note(twice(
          *at, [at] { return pathOf(at); }, counts.handlers));
      for (const auto& c : at->children()) stack.push_back(c.get());
    }
  }

  if (linksOpened > 0) {
    note(std::to_string(linksOpened) + (linksOpened == 1 ? " link was" : " links were") +
         " opened: random touches left the app");
  }
  // A halted clock is accepted in the background and after an exit.
  if (device.active() && !device.exited() && rt.clock().rate() <= 0) {
    note("the frame clock is halted while the app is in front");
  }
  // Without a valid screen there are no limits to hold the counts against; entry 0 would report
  // nearly any count. Reaching a limit is allowed: 80 tweens pass on screen 1, 81 do not.
  if (screen >= 1 && screen <= kScreens) {
    const ScreenLimits& lim = screenLimits(screen);
    if (counts.elements > lim.elements)
      note(over("live elements", counts.elements, lim.elements, screen));
    if (counts.tweens > lim.tweens) note(over("running tweens", counts.tweens, lim.tweens, screen));
    if (counts.channels > lim.channels)
      note(over("playing channels", counts.channels, lim.channels, screen));
    if (counts.handlers > lim.handlers)
      note(over("attached handlers", counts.handlers, lim.handlers, screen));
  }
  return problem;
}

}  // namespace rg
