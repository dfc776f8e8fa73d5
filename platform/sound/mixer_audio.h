#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/sound.h"

namespace rg {

// Opens SDL's audio and the mixer for as long as it lives, and decodes files into mixer chunks.
// The mixer works in 32-bit float samples, which SDL converts to the device's own format.
// With `silent` it uses SDL's dummy audio driver: files are decoded (their real lengths count),
// nothing is heard and no device is needed. Without a sound device it plays nothing, and says why
// in problem(); the noise the sound back ends print while they search is kept off the terminal.
//
// A sound file is read whole first, as a regular file of at most kMaxSoundBytes (a pipe or a
// device is refused without waiting on it), and must be MP3 (mp3_file.h); decoding stops past
// kMaxSoundSeconds, and the sound is refused.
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
  // Null when the file is missing, unreadable, not MP3 or too long. With `keepSamples` false the
  // data holds the length only (nothing is heard: the headless back end).
  std::shared_ptr<const SoundData> decode(const std::string& file, bool keepSamples = true) const;
  // The bytes of a sound file fit to decode, or nothing.
  std::optional<std::string> read(const std::string& file) const;
  std::shared_ptr<const SoundData> decodeBytes(const std::string& bytes, bool keepSamples) const;
  // Why the last read or decode gave nothing, as the end of a problem line ("is not an MP3
  // file"); empty when the file is simply missing or holds no sound.
  const std::string& lastProblem() const { return lastProblem_; }

 private:
  bool ok_ = false;
  std::string problem_;
  mutable std::string lastProblem_;
};

}  // namespace rg
