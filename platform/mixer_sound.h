#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/sound.h"
#include "platform/mixer_audio.h"

namespace rg {

// Real sound through SDL2_mixer. The mixer calls its finished callback on its own thread, and also
// when a channel is halted; ends are queued with the channel's start number and handed to the main
// thread by takeFinished, where only a natural end of the sound still playing there counts.
class MixerSound : public SoundBackend {
 public:
  MixerSound();
  ~MixerSound() override;
  std::shared_ptr<const SoundData> decode(const std::string& file) override {
    return audio_.decode(file);
  }
  bool start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
             double volume) override;
  void stop(int channel) override;
  void setVolume(int channel, double volume) override;
  std::vector<int> takeFinished() override;
  // Whether a sound device plays; else why not.
  bool ok() const { return audio_.ok(); }
  const std::string& problem() const { return audio_.problem(); }

  static constexpr int kMaxMixerChannels = 256;

 private:
  static void finished(int mixerChannel);

  struct Playing {
    int mixerChannel;
    unsigned serial;
    std::shared_ptr<const SoundData> data;  // keeps the chunk alive while it plays
  };

  MixerAudio audio_;
  int allocated_ = 32;
  std::unordered_map<int, Playing> playing_;    // our channel id -> mixer channel
  std::array<int, kMaxMixerChannels> owner_{};  // mixer channel -> our channel id, 0 when free
};

}  // namespace rg
