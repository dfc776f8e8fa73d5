#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/sound.h"
#include "platform/sound/mixer_audio.h"

namespace rg {

// Plays nothing, but keeps time exactly: a channel ends after the file's real decoded length
// (times its loops), counted in ticks of the frame clock. Every run of a script is identical.
class HeadlessSound : public SoundBackend {
 public:
  HeadlessSound() : audio_(true) {}
  // Only the length is kept: nothing is heard, so the samples go as soon as they are counted.
  std::shared_ptr<const SoundData> decode(const std::string& file) override {
    return audio_.decode(file, false);
  }
  std::string lastProblem() const override { return audio_.lastProblem(); }
  bool start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
             double volume) override;
  void stop(int channel) override { ends_.erase(channel); }
  void setVolume(int, double) override {}
  void advance() override { ++now_; }
  std::vector<int> takeFinished() override;

 private:
  MixerAudio audio_;
  std::uint64_t now_ = 0;
  std::map<int, std::uint64_t> ends_;  // channel -> tick it ends at; ids rise with start order
};

}  // namespace rg
