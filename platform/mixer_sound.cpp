#include "platform/mixer_sound.h"

#include <cmath>

namespace rg {

namespace {

// The callback has no user pointer, so its queue is the one piece of state shared with the
// mixer thread; it lives in this file only and is guarded by its mutex.
struct FinishedQueue {
  std::mutex mutex;
  std::vector<std::pair<int, unsigned>> ended;  // mixer channel, start serial
  std::array<std::atomic<unsigned>, MixerSound::kMaxMixerChannels> serial{};
};

FinishedQueue& queue() {
  static FinishedQueue q;
  return q;
}

}  // namespace

MixerSound::MixerSound() : audio_(false) {
  if (!audio_.ok()) return;
  Mix_AllocateChannels(allocated_);
  Mix_ChannelFinished(&MixerSound::finished);
}

MixerSound::~MixerSound() {
  if (audio_.ok()) Mix_ChannelFinished(nullptr);
}

void MixerSound::finished(int mixerChannel) {
  if (mixerChannel < 0 || mixerChannel >= kMaxMixerChannels) return;
  auto& q = queue();
  const unsigned s = q.serial[std::size_t(mixerChannel)].load();
  std::lock_guard lock(q.mutex);
  q.ended.emplace_back(mixerChannel, s);
}

bool MixerSound::start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                       double volume) {
  if (!audio_.ok() || !data) return true;  // no device: silent, never ends by itself
  auto* chunk = static_cast<Mix_Chunk*>(data->payload.get());
  int mc = -1;
  while (true) {
    // Reserve a free channel first, so its serial is set before the sound can end.
    for (int i = 0; i < allocated_; ++i) {
      if (owner_[std::size_t(i)] == 0 && !Mix_Playing(i)) {
        mc = i;
        break;
      }
    }
    if (mc >= 0 || allocated_ >= kMaxMixerChannels) break;
    allocated_ = std::min(kMaxMixerChannels, allocated_ * 2);
    Mix_AllocateChannels(allocated_);
  }
  if (mc < 0) return false;
  auto& q = queue();
  const unsigned serial = q.serial[std::size_t(mc)].fetch_add(1) + 1;
  Mix_Volume(mc, int(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(mc, chunk, std::max(1, loops) - 1) < 0) return true;
  owner_[std::size_t(mc)] = channel;
  playing_[channel] = {mc, serial, data};
  return true;
}

void MixerSound::stop(int channel) {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  const int mc = it->second.mixerChannel;
  // A new serial first: the halt's own callback then matches no playing sound.
  queue().serial[std::size_t(mc)].fetch_add(1);
  owner_[std::size_t(mc)] = 0;
  playing_.erase(it);
  Mix_HaltChannel(mc);
}

void MixerSound::setVolume(int channel, double volume) {
  auto it = playing_.find(channel);
  if (it != playing_.end())
    Mix_Volume(it->second.mixerChannel, int(std::lround(volume * MIX_MAX_VOLUME)));
}

std::vector<int> MixerSound::takeFinished() {
  std::vector<std::pair<int, unsigned>> ended;
  {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    ended.swap(q.ended);
  }
  std::vector<int> out;
  for (const auto& [mc, serial] : ended) {
    const int id = owner_[std::size_t(mc)];
    if (id == 0) continue;
    auto it = playing_.find(id);
    if (it == playing_.end() || it->second.serial != serial) continue;
    owner_[std::size_t(mc)] = 0;
    playing_.erase(it);
    out.push_back(id);
  }
  return out;
}

}  // namespace rg
