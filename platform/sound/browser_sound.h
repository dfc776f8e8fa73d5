#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "platform/sound/mixer_audio.h"

namespace rg {

// Sound in the browser: played through SDL2_mixer, timed as the headless back end times it.
// A channel ends after the desktop decoder's length of its file (times its loops), counted in
// ticks, whatever the browser's own decoder makes of the file, and whether or not the page may
// play sound yet (browsers start audio only after the first touch) or the file has arrived:
// the app's logic goes on exactly as on the desktop, and what can be heard is heard. A file still
// downloading when it is first asked for plays from the first start after it has arrived.
class BrowserSound : public SoundBackend {
 public:
  // Files from this size on are streamed (the music), as the desktop's mixer does.
  static constexpr std::uintmax_t kStreamFrom = std::uintmax_t(256) << 10;

  BrowserSound();
  ~BrowserSound() override;
  BrowserSound(const BrowserSound&) = delete;
  BrowserSound& operator=(const BrowserSound&) = delete;

  std::shared_ptr<const SoundData> decode(const std::string& file) override;
  bool start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
             double volume) override;
  void stop(int channel) override;
  void setVolume(int channel, double volume) override;
  void advance() override { ++now_; }
  std::vector<int> takeFinished() override;

  bool ok() const { return audio_.ok(); }
  const std::string& problem() const { return audio_.problem(); }

 private:
  struct Playing {
    std::uint64_t endsAt = 0;
    int mixerChannel = -1;  // -1: nothing heard; kMusic: the stream
  };
  static constexpr int kMusic = 1 << 20;
  // Halts what the channel plays, unless its mixer channel has gone on to another sound.
  void silence(int channel, const Playing& p);

  MixerAudio audio_;
  std::uint64_t now_ = 0;
  int allocated_ = 32;
  std::map<int, Playing> playing_;  // channel id -> its end and where it is heard
  std::map<int, int> heardBy_;      // mixer channel (or kMusic) -> the channel id it plays
};

}  // namespace rg
