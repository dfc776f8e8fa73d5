#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"

namespace rg {

// A back end with no audio at all: every file counts as missing, so every sound is silent and
// ends at the next tick. For runs where sound is not the point (benchmarks, drawing tests).
class SilentSound : public SoundBackend {
 public:
  std::shared_ptr<const SoundData> decode(const std::string&) override { return nullptr; }
  bool start(int, const std::shared_ptr<const SoundData>&, int, double) override { return true; }
  void stop(int) override {}
  void setVolume(int, double) override {}
  std::vector<int> takeFinished() override { return {}; }
};

}  // namespace rg
