#pragma once

#include <memory>
#include <string>

#include "engine/sound.h"

namespace rg {

// Opens SDL's audio and the mixer for as long as it lives, and decodes files into mixer chunks.
// The mixer works in 32-bit float samples, which SDL converts to the device's own format.
// With `silent` it uses SDL's dummy audio driver: files are decoded (their real lengths count),
// nothing is heard and no device is needed. Without a sound device it plays nothing, and says why
// in problem(); the noise the sound back ends print while they search is kept off the terminal.
class MixerAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  explicit MixerAudio(bool silent);
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool ok() const { return ok_; }
  // Why there is no sound, when there is none.
  const std::string& problem() const { return problem_; }
  // Null when the file is missing, unreadable or not audio.
  std::shared_ptr<const SoundData> decode(const std::string& file) const;

 private:
  bool ok_ = false;
  std::string problem_;
};

}  // namespace rg
