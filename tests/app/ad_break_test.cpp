// The break's shared pieces, driven with the puzzle screen's rules as well as the main stage's.
#include "app/ad_break.h"

#include <gtest/gtest.h>

#include <sstream>

#include "desktop/wiring.h"
#include "engine/silent_sound.h"

namespace rg {
namespace {

constexpr const char* kLib = R"({"symbols": {
  "screen": {"frames": 2, "children": [
    {"name": "tekscik", "symbol": "field", "frames": [2, 2]},
    {"name": "time", "symbol": "time_clip", "frames": [2, 2]}]},
  "field": {"text": {"width": 100, "height": 20}},
  "time_clip": {"frames": 1976}
}})";

// A screen whose frame 2 is a break with the given rules, and whose leaving goes to frame 1.
class BreakScreen : public Behaviour, public BreakHost {
 public:
  BreakScreen(Shell& shell, Clip& clip, BreakRules rules)
      : clip_(clip),
        break_(
            shell, rules, [this] { breakOver(); }, clip.guard()) {
    clip.setAction(1, [this] { clip_.stop(); });
    clip.setAction(2, [this] {
      clip_.stop();
      break_.begin(clip_);
    });
  }
  void breakOver() override {
    if (!break_.active()) return;
    break_.end();
    clip_.gotoAndStop(1);
  }

 private:
  Clip& clip_;
  AdBreak break_;
};

struct Fixture {
  explicit Fixture(BreakRules rules) : wiring(parts(library, problems, sound, trace)) {
    bindBreakClips(wiring.shell());
    wiring.runtime().bind("screen", [this, rules](Clip& c) {
      c.setBehaviour(std::make_unique<BreakScreen>(wiring.shell(), c, rules));
    });
    wiring.runtime().setRoot("screen");
    rt = &wiring.runtime();
    ads = &wiring.ads();
  }
  static Wiring::Parts parts(Library& library, std::vector<std::string>& problems,
                             SoundBackend& sound, Trace& trace) {
    library.addFile("t.json", kLib, nullptr, problems);
    return {library, sound, nullptr, trace};
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt->tick();
  }
  std::string log() {
    std::string s = out.str();
    out.str("");
    return s;
  }
  Clip& screen() { return *rt->root(); }

  std::ostringstream out;
  Trace trace{&out};
  SilentSound sound;
  std::vector<std::string> problems;
  Library library;
  Wiring wiring;
  Runtime* rt = nullptr;
  SimAdClient* ads = nullptr;
};

TEST(AdBreak, PuzzleBreakFadesItsFieldOutAndPollsEveryTwoSeconds) {
  Fixture f(kPuzzleBreak);
  f.ads->load({});
  f.screen().gotoAndStop(2);
  f.ticks(120);
  EXPECT_DOUBLE_EQ(f.screen().child("tekscik")->alpha(), 0);
  f.ads->finishLoad();
  f.ticks(119);
  EXPECT_FALSE(f.ads->showing());
  f.ticks(1);  // the poll two seconds after the first finds it
  EXPECT_TRUE(f.ads->showing());
  EXPECT_EQ(f.log(), "0 ad load\n240 ad show\n");  // no status word at its polls
}

TEST(AdBreak, PuzzleBreakEndsAtOnceWhenTheChildLeavesThroughTheAd) {
  Fixture f(kPuzzleBreak);
  f.ads->load({});
  f.ads->finishLoad();
  f.screen().gotoAndStop(2);
  ASSERT_TRUE(f.ads->showing());
  f.ads->leave();
  EXPECT_EQ(f.screen().currentFrame(), 1);
  // Its handlers went with it: a late close changes nothing and writes nothing.
  f.log();
  f.ads->close();
  EXPECT_EQ(f.log(), "");
}

TEST(AdBreak, TheTimeOutEndsTheBreak1975TicksAfterItBegan) {
  for (const BreakRules& rules : {kMainBreak, kPuzzleBreak}) {
    Fixture f(rules);
    f.ticks(7);
    f.screen().gotoAndStop(2);
    f.ticks(1974);
    EXPECT_EQ(f.screen().currentFrame(), 2);
    f.ticks(1);
    EXPECT_EQ(f.screen().currentFrame(), 1);
    // No poll runs after the break was left.
    f.log();
    f.ticks(400);
    EXPECT_EQ(f.log(), "");
  }
}

TEST(AdBreak, HandlersAreAttachedOnceAndOnlyDuringTheBreak) {
  Fixture f(kMainBreak);
  for (int round = 0; round < 3; ++round) {
    f.screen().gotoAndStop(2);
    EXPECT_EQ(f.ads->listenerCount(), 4u);
    f.screen().gotoAndStop(1);
  }
  // Beginning again never doubles them; the break's own end takes them all away.
  f.screen().gotoAndStop(2);
  f.ticks(1975);
  EXPECT_EQ(f.ads->listenerCount(), 0u);
}

}  // namespace
}  // namespace rg
