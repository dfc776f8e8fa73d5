// The timeline files: any bytes, as one file or two (split at a line "====") that may define the
// same names, load and link with their problems reported; what is left makes instances that step
// through their first frames and answer a hit test. Nothing crashes.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/library.h"
#include "engine/runtime.h"
#include "tests/fuzz/fuzz_check.h"

namespace rg {
namespace {

// Shapes by the drawing's name, so the input chooses: "missing" is blank, "huge" is too large to
// draw, anything else a square painted on its left half.
class NamedShapes : public ArtShapes {
 public:
  Rect extent(const std::string& svg) override {
    if (svg.find("missing") != std::string::npos) return {};
    if (svg.find("huge") != std::string::npos) return {0, 0, 2e5, 10};
    return {0, 0, 100, 100};
  }
  bool covers(const std::string&, Point p) override { return p.x >= 0 && p.x < 50; }
};

class NoSound : public SoundBackend {
 public:
  std::shared_ptr<const SoundData> decode(const std::string&) override { return nullptr; }
  bool start(int, const std::shared_ptr<const SoundData>&, int, double) override { return true; }
  void stop(int) override {}
  void setVolume(int, double) override {}
  void advance() override {}
  std::vector<int> takeFinished() override { return {}; }
};

// How many elements making a symbol creates, capped, so the harness leaves alone inputs that
// only measure how much memory a machine has (a few kilobytes can place a million elements).
std::size_t cost(const Library& lib, const std::string& name,
                 std::map<std::string, std::size_t>& memo) {
  if (auto it = memo.find(name); it != memo.end()) return it->second;
  memo[name] = 1;  // the library is linked: no cycles are left, this only stops a bad one
  const Symbol* s = lib.find(name);
  std::size_t n = 1;
  if (s) {
    for (const Placement& p : s->placements) {
      if (p.symbol != name) n = std::min<std::size_t>(n + cost(lib, p.symbol, memo), 1u << 20);
    }
  }
  memo[name] = n;
  return n;
}

}  // namespace
}  // namespace rg

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rg;
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> files;
  if (const auto cut = input.find("\n====\n"); cut != std::string::npos) {
    files = {input.substr(0, cut), input.substr(cut + 6)};
  } else {
    files = {input};
  }
  NamedShapes shapes;
  Library lib;
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < files.size(); ++i) {
    lib.addFile("symbols/f" + std::to_string(i) + ".json", files[i], &shapes, problems);
  }
  lib.link(problems);
  // Names in a problem come from the file as they stand; the app escapes them when it prints.
  for (const auto& p : problems) RG_FUZZ_CHECK(!p.empty(), p);

  NoSound sound;
  Trace trace(nullptr);
  Runtime rt(lib, sound, &shapes, trace, "assets");
  std::map<std::string, std::size_t> memo;
  int made = 0;
  for (const std::string& name : lib.names()) {
    const Symbol* s = lib.find(name);
    if (!s || s->kind != SymbolKind::Clip || cost(lib, name, memo) > 2000 || ++made > 8) continue;
    auto el = rt.make(name);
    RG_FUZZ_CHECK(el != nullptr, name);
    Clip* c = el->asClip();
    RG_FUZZ_CHECK(c != nullptr, name);
    c->start();
    const int last = std::min(c->totalFrames(), 4);
    for (int f = last; f >= 1; --f) c->gotoAndStop(f);
    c->gotoAndPlay(c->totalFrames());
    c->advance();
    c->advance();
    c->hitTestPoint({10, 10});
    (void)c->stageBounds();
    (void)c->visibleStageBounds();
  }
  return 0;
}
