#pragma once

#include <algorithm>

namespace rg {

// Decides on each tick (1/60 s) whether a frame runs, for any rate from 0 to 60 per second.
class FrameClock {
 public:
  static constexpr double kTicksPerSecond = 60;

  double rate() const { return rate_; }
  void setRate(double perSecond) { rate_ = std::clamp(perSecond, 0.0, kTicksPerSecond); }
  bool frameDue() {
    if (rate_ <= 0) return false;
    credit_ += rate_ / kTicksPerSecond;
    if (credit_ + 1e-9 < 1) return false;
    credit_ -= 1;
    return true;
  }

 private:
  double rate_ = kTicksPerSecond;
  double credit_ = 0;
};

// Turns wall-clock time into whole ticks with an accumulator: no drift, and after a stall at most
// `maxCatchUp` ticks run at once and the rest is dropped, so a slow frame never snowballs.
class FixedStep {
 public:
  explicit FixedStep(int maxCatchUp = 4) : maxCatchUp_(maxCatchUp) {}
  int ticksFor(double elapsedSeconds) {
    acc_ += std::max(0.0, elapsedSeconds);
    const double step = 1.0 / FrameClock::kTicksPerSecond;
    int n = int(acc_ / step);
    acc_ -= n * step;
    if (n > maxCatchUp_) n = maxCatchUp_;
    return n;
  }
  // Fraction of the next tick already elapsed.
  double pending() const { return acc_ * FrameClock::kTicksPerSecond; }

 private:
  int maxCatchUp_;
  double acc_ = 0;
};

}  // namespace rg
