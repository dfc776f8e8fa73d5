#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/sound.h"
#include "platform/sound/limiter.h"
#include "platform/sound/mixer_audio.h"

namespace rg {

// Real sound through SDL2_mixer. The mixer calls its finished callback on its own thread, and also
// when a channel is halted; ends are queued with the channel's start number and handed to the main
// thread by takeFinished, where only a natural end of the sound still playing there counts.
//
// The mix goes through a limiter on its way out, so that no number of sounds at once ever clips.
//
// A long file (the music) is not decoded whole: it is streamed, decoded bit by bit as it plays from
// its bytes read at load, so that opening it costs little at launch and its samples never sit in
// memory. One stream plays at a time.
class MixerSound : public SoundBackend {
 public:
  // Files from this size on are streamed.
  static constexpr std::uintmax_t kStreamFrom = std::uintmax_t(256) << 10;

  explicit MixerSound(std::uintmax_t streamFrom = kStreamFrom);
  ~MixerSound() override;
  std::shared_ptr<const SoundData> decode(const std::string& file) override;
  std::string lastProblem() const override { return lastProblem_; }
  bool start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
             double volume) override;
  void stop(int channel) override;
  void setVolume(int channel, double volume) override;
  std::vector<int> takeFinished() override;
  // Whether a sound device plays; else why not.
  bool ok() const { return audio_.ok(); }
  const std::string& problem() const { return audio_.problem(); }

  static constexpr int kMaxMixerChannels = 256;
  // Where the stream's end is queued, past the mixer's channels.
  static constexpr int kStreamSlot = kMaxMixerChannels;

 private:
  static void finished(int mixerChannel);
  static void limit(void* self, Uint8* stream, int bytes);
  static void streamFinished();
  bool startStream(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                   double volume);

  struct Playing {
    int mixerChannel;
    unsigned serial;
    std::shared_ptr<const SoundData> data;  // keeps the chunk alive while it plays
  };

  MixerAudio audio_;
  std::unique_ptr<Limiter> limiter_;  // the mixer thread's, from start to end; null if not float
  std::uintmax_t streamFrom_;
  std::string lastProblem_;
  int allocated_ = 32;
  std::unordered_map<int, Playing> playing_;  // our channel id -> mixer channel
  // Mixer channel (or kStreamSlot) -> our channel id, 0 when free.
  std::array<int, kMaxMixerChannels + 1> owner_{};
};

}  // namespace rg
