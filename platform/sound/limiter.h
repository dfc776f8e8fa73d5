#pragma once

#include <cstddef>
#include <vector>

namespace rg {

// A peak limiter for the final mix, in floating point: whatever stacks up (sirens, engines, the
// guide, cheers, a sound started twice), the output never passes its ceiling, so it never clips.
// Below the threshold it is transparent (gain 1). A peak above it is met by a gain that falls
// smoothly over a short look-ahead, so the loud sample arrives already turned down, and rises
// back slowly once the peak has passed. The output lags the input by the look-ahead.
class Limiter {
 public:
  static constexpr float kThreshold = 0.891f;  // -1 dBFS: where limiting begins
  static constexpr float kCeiling = 1.0f;      // full scale: never passed
  static constexpr int kLookAhead = 64;        // frames (1.5 ms at 44.1 kHz)
  static constexpr double kReleaseSeconds = 0.15;

  Limiter(int channels, int rate);

  // Limits `frames` frames of interleaved samples in place.
  void process(float* samples, std::size_t frames);

  int channels() const { return channels_; }
  // The limiter's gain now (1 when nothing is being limited).
  float gain() const { return gain_; }

 private:
  int channels_;
  float attack_, release_;
  float gain_ = 1;
  std::vector<float> delay_;  // kLookAhead frames, interleaved
  std::vector<float> need_;   // each delayed frame's own gain: what its peak needs
  std::size_t at_ = 0;        // the oldest frame in the ring
};

}  // namespace rg
