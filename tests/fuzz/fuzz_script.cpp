// The driver's script language over the real app: any text is either refused with one line
// "script:LINE: ..." before anything runs, or run to its end, an expectation that fails, or the
// app's exit. A run is cut after a budget of ticks, as a stop signal cuts one, so an input that
// only waits long costs no more than one that waits short. Screenshots are refused (a fuzzed file
// name could point anywhere). When the app goes, every element it made goes with it: a handler
// that holds its own clip would keep a whole screen alive.
#include <csignal>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "desktop/headless_session.h"
#include "platform/sound/headless_sound.h"
#include "tests/fuzz/fuzz_check.h"

namespace rg {
namespace {

constexpr std::uint64_t kTickBudget = 300;  // five seconds of app time per input

// The real files' lengths, decoded once for every input instead of once per app.
class CachedSound : public SoundBackend {
 public:
  std::shared_ptr<const SoundData> decode(const std::string& file) override {
    auto [it, fresh] = cache_.try_emplace(file);
    if (fresh) it->second = real_.decode(file);
    return it->second;
  }
  bool start(int ch, const std::shared_ptr<const SoundData>& d, int loops, double v) override {
    return real_.start(ch, d, loops, v);
  }
  void stop(int ch) override { real_.stop(ch); }
  void setVolume(int ch, double v) override { real_.setVolume(ch, v); }
  void advance() override { real_.advance(); }
  std::vector<int> takeFinished() override { return real_.takeFinished(); }

 private:
  HeadlessSound real_;
  std::map<std::string, std::shared_ptr<const SoundData>> cache_;
};

// What every input shares: loading the assets once, not once per input.
struct Shared {
  CachedSound sound;
  Pictures pictures{RG_ASSETS_DIR};
  std::vector<std::string> problems;
  Library library = Library::load(RG_ASSETS_DIR, pictures.shapes(), problems);
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace
}  // namespace rg

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rg;
  Shared& s = shared();
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::ostringstream traceOut, diagnostics, out, err;
  Trace trace(&traceOut);
  App::Options options;
  options.assetsDir = RG_ASSETS_DIR;
  options.library = &s.library;
  int status = 0;
  std::vector<std::weak_ptr<DisplayObject>> made;
  {
    HeadlessSession session(options, s.sound, s.pictures, trace, diagnostics);
    DriverTarget& target = session.target();
    std::uint64_t ticks = 0;
    target.tick = [&] {
      ++ticks;
      session.app().tick();
    };
    target.screenshot = nullptr;
    target.stopRequested = [&] { return ticks >= kTickBudget ? SIGTERM : 0; };
    status = runScript(script, target, out, err);
    made = session.app().runtime().madeElements();
  }
  for (const auto& w : made) RG_FUZZ_CHECK(w.expired(), "an element outlived its app");
  const std::string e = err.str();
  RG_FUZZ_CHECK(status == 0 || status == 1 || status == 2 || status == 128 + SIGTERM,
                std::to_string(status));
  if (status == 0) {
    RG_FUZZ_CHECK(e.empty(), e);
  } else {
    // One line, "script:LINE: ...", of plain text.
    RG_FUZZ_CHECK(e.rfind("script:", 0) == 0 && e.back() == '\n', e);
    RG_FUZZ_CHECK(fuzz::oneLine(e.substr(0, e.size() - 1)), e);
  }
  return 0;
}
