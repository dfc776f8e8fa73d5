/*
 * Fixes each sound's end tick when it starts, then reports the channels whose tick has come.
 */
#include "platform/sound/headless_sound.h"

#include <algorithm>
#include <cmath>

namespace rg {

bool HeadlessSound::start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                          double) {
  const double ticks = std::round(data->seconds * std::max(1, loops) * 60.0);
  // At least one tick: 0.005 s rounds to 0 and would be due on its starting tick.
  ends_[channel] = now_ + std::uint64_t(std::max(1.0, ticks));
  return true;
}

std::vector<int> HeadlessSound::takeFinished() {
  std::vector<std::pair<std::uint64_t, int>> due;
  for (auto it = ends_.begin(); it != ends_.end();) {
    if (it->second <= now_) {
      due.emplace_back(it->second, it->first);
      it = ends_.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest end first, then lowest id: the map yields them by id alone.
  std::sort(due.begin(), due.end());
  std::vector<int> out;
  for (const auto& d : due) out.push_back(d.second);
  return out;
}

}  // namespace rg
