#pragma once

#include <memory>
#include <string>

#include "engine/sound.h"

namespace rg {

// Opens SDL's audio and the mixer for as long as it lives, and decodes files into mixer chunks.
// With `silent` it uses SDL's dummy audio driver: files are decoded (their real lengths count),
// nothing is heard and no device is needed.
class MixerAudio {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  explicit MixerAudio(bool silent);
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool ok() const { return ok_; }
  // Null when the file is missing, unreadable or not audio.
  std::shared_ptr<const SoundData> decode(const std::string& file) const;

 private:
  bool ok_ = false;
};

}  // namespace rg
