#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/leaves.h"
#include "engine/library.h"
#include "engine/runtime.h"

namespace rg::test {

// Sounds of fixed lengths by file name; no audio at all.
class FakeSound : public SoundBackend {
 public:
  std::map<std::string, double> lengths;  // file name (after the assets folder) -> seconds
  std::shared_ptr<const SoundData> decode(const std::string& file) override {
    ++decodes;
    for (const auto& [name, secs] : lengths) {
      if (file.size() >= name.size() &&
          file.compare(file.size() - name.size(), name.size(), name) == 0) {
        auto d = std::make_shared<SoundData>();
        d->seconds = secs;
        d->bytes = std::size_t(secs * 44100) * 4;  // as the mixer decodes: 16-bit stereo
        return d;
      }
    }
    return nullptr;
  }
  bool start(int ch, const std::shared_ptr<const SoundData>& d, int loops, double) override {
    if (capacity && ends.size() >= *capacity) return false;
    ends[ch] = now + std::uint64_t(d->seconds * 60 * loops + 0.5);
    held[ch] = d;  // as a mixer holds what it plays
    return true;
  }
  void stop(int ch) override {
    ends.erase(ch);
    held.erase(ch);
  }
  void setVolume(int, double) override {}
  void advance() override { ++now; }
  std::vector<int> takeFinished() override {
    std::vector<int> out;
    for (auto it = ends.begin(); it != ends.end();) {
      if (it->second <= now) {
        out.push_back(it->first);
        held.erase(it->first);
        it = ends.erase(it);
      } else {
        ++it;
      }
    }
    return out;
  }
  int decodes = 0;
  std::optional<std::size_t> capacity;  // as many sounds as a mixer holds; none: no bound
  std::uint64_t now = 0;
  std::map<int, std::uint64_t> ends;
  std::map<int, std::shared_ptr<const SoundData>> held;
};

// Every drawing is a 100 x 100 square, painted only on its left half, so shape and bounds differ.
class HalfSquares : public ArtShapes {
 public:
  Rect extent(const std::string& svg) override {
    return svg.find("missing") != std::string::npos ? Rect{} : Rect{0, 0, 100, 100};
  }
  bool covers(const std::string&, Point p) override { return p.x >= 0 && p.x < 50; }
};

// A runtime over a library given as JSON text.
struct World {
  explicit World(const std::string& json) {
    library.addFile("test.json", json, &shapes, problems);
    library.link(problems);
    rt = std::make_unique<Runtime>(library, sound, &shapes, trace, "assets");
  }
  std::shared_ptr<Clip> make(const std::string& symbol) {
    auto d = rt->make(symbol);
    return d && d->asClip() ? std::static_pointer_cast<Clip>(d) : nullptr;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt->tick();
  }
  std::string lines() {
    std::string s = out.str();
    out.str("");
    return s;
  }

  std::ostringstream out;
  Trace trace{&out};
  HalfSquares shapes;
  FakeSound sound;
  std::vector<std::string> problems;
  Library library;
  std::unique_ptr<Runtime> rt;
};

}  // namespace rg::test
