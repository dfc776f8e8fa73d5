#include "platform/sound/limiter.h"

#include <algorithm>
#include <cmath>

namespace rg {

Limiter::Limiter(int channels, int rate)
    : channels_(std::max(1, channels)),
      // Down to within 1 % of what a peak needs over the look-ahead, before the peak is out.
      attack_(float(1 - std::exp(std::log(0.01) / kLookAhead))),
      release_(float(1 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, rate))))),
      delay_(std::size_t(kLookAhead) * std::size_t(channels_), 0.0f),
      need_(kLookAhead, 1.0f) {}

void Limiter::process(float* samples, std::size_t frames) {
  const auto n = std::size_t(channels_);
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * n;
    float peak = 0;
    for (std::size_t c = 0; c < n; ++c) {
      if (!std::isfinite(frame[c])) frame[c] = 0;  // never let a broken sample through
      peak = std::max(peak, std::abs(frame[c]));
    }
    const float need = peak > kThreshold ? kThreshold / peak : 1.0f;
    // The oldest frame goes out; the new one takes its place in the ring.
    float* slot = delay_.data() + at_ * n;
    const float outNeed = need_[at_];
    for (std::size_t c = 0; c < n; ++c) std::swap(frame[c], slot[c]);
    need_[at_] = need;
    at_ = (at_ + 1) % need_.size();
    // Every frame from the one going out to the newest must fit under the gain it will meet.
    const float target = std::min(outNeed, *std::min_element(need_.begin(), need_.end()));
    gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);
    const float g = std::min(gain_, outNeed);
    for (std::size_t c = 0; c < n; ++c) {
      frame[c] = std::clamp(frame[c] * g, -kCeiling, kCeiling);
    }
  }
}

}  // namespace rg
