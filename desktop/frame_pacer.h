#pragma once

#include "engine/frame_clock.h"

namespace rg {

// The window loop's timekeeping: which ticks are due, and how long to sleep after a pass so that
// the loop keeps the 60 Hz frame clock by itself. Presenting that waits for the screen (vsync)
// uses up the time and leaves nothing to sleep; presenting that returns at once (no vsync, a
// virtual display) or no present at all (a still frame) leaves the rest of the tick to sleep,
// instead of spinning. Times are in seconds from any fixed start.
class FramePacer {
 public:
  static constexpr double kTick = 1.0 / FrameClock::kTicksPerSecond;

  // The ticks due at `now`, the start of a pass (at most a few after a stall).
  int ticksAt(double now) {
    const int n = started_ ? step_.ticksFor(now - last_) : 0;
    started_ = true;
    last_ = now;
    return n;
  }
  // How long to sleep at `now`, when the pass is done: until just after the next tick is due, so
  // that the pass that wakes finds it due and runs it.
  double sleepAt(double now) const {
    const double due = last_ + (1.0 - step_.pending()) * kTick + kLate - now;
    return due > kShortest ? due : 0;
  }

 private:
  static constexpr double kLate = 0.0002;
  // Shorter sleeps cost more than they save.
  static constexpr double kShortest = 0.0005;
  FixedStep step_;
  double last_ = 0;
  bool started_ = false;
};

}  // namespace rg
