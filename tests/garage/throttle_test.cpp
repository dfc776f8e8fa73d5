// The fire engine's throttle on the real app: a short and a long press, the release wherever the
// finger goes up, the smoke, and the garage's idle that the throttle silences and brings back.
#include <gtest/gtest.h>

#include "engine/particle_emitter.h"
#include "tests/garage/garage_app.h"

namespace rg::test {
namespace {

const std::string kExhaust = "samochody.calosc.samochod.dym";
const std::string kThrottle = kExhaust + ".btn";
constexpr std::uint64_t kRevUp = 57;    // 0.95 s
constexpr std::uint64_t kRevDown = 54;  // 0.9 s

std::vector<std::pair<std::string, double>> engine() {
  return {{"idle3.mp3", 3},       {"wjazd3.mp3", 2},        {"wyjazd3.mp3", 2},
          {"silnikup.mp3", 1.25}, {"silnikdown.mp3", 1.25}, {"silnikwysokie.mp3", 1.57}};
}

using Ticks = std::vector<std::uint64_t>;

class Throttle : public ::testing::Test {
 protected:
  Throttle() : g(engine()) {
    g.show(3);
    g.forget();
  }
  std::shared_ptr<ParticleEmitter> emitter(const char* name) {
    return std::dynamic_pointer_cast<ParticleEmitter>(g.el(kExhaust + "." + name));
  }
  bool thick() {
    auto thin = emitter("smoke"), thick = emitter("smoke2");
    return thick->running() && thick->counter() == Counter::steady(14) &&
           thin->counter() == Counter::none();
  }
  bool thin() {
    auto thin = emitter("smoke"), thick = emitter("smoke2");
    return thin->running() && thin->counter() == Counter::steady(5) &&
           (!thick->running() || thick->counter() == Counter::none());
  }

  GarageApp g;
};

TEST_F(Throttle, AShortPressRevsUpAndDownAndTheIdleComesBack) {
  EXPECT_TRUE(g.runtime().sound().isPlaying("sound/idle3.mp3"));
  EXPECT_TRUE(thin());
  const std::uint64_t t0 = g.now();
  ASSERT_TRUE(g.down(kThrottle));
  EXPECT_EQ(g.when("play sound/gadanie/OG_23.mp3"), Ticks{t0});
  EXPECT_EQ(g.when("play sound/silnikup.mp3"), Ticks{t0});
  EXPECT_FALSE(g.runtime().sound().isPlaying("sound/idle3.mp3")) << "the idle stops at once";
  EXPECT_TRUE(thick());
  g.ticks(30);
  ASSERT_TRUE(g.up(kThrottle));
  EXPECT_EQ(g.when("play sound/silnikdown.mp3"), Ticks{t0 + 30});
  EXPECT_TRUE(thin());
  g.ticks(int(kRevDown) + 60);
  EXPECT_TRUE(g.when("play sound/silnikwysokie.mp3").empty()) << "no high revs";
  EXPECT_EQ(g.when("play sound/idle3.mp3"), Ticks{t0 + 30 + kRevDown});
}

TEST_F(Throttle, ALongPressPlaysTheHighRevsUntilTheRelease) {
  const std::uint64_t t0 = g.now();
  ASSERT_TRUE(g.down(kThrottle));
  g.ticks(300);
  EXPECT_EQ(g.when("play sound/silnikwysokie.mp3"), Ticks{t0 + kRevUp});
  EXPECT_TRUE(g.runtime().sound().isPlaying("sound/silnikwysokie.mp3"));
  EXPECT_FALSE(g.runtime().sound().isPlaying("sound/idle3.mp3"));
  ASSERT_TRUE(g.up(kThrottle));
  EXPECT_FALSE(g.runtime().sound().isPlaying("sound/silnikwysokie.mp3"));
  EXPECT_EQ(g.when("play sound/silnikdown.mp3"), Ticks{t0 + 300});
  g.ticks(int(kRevDown));
  EXPECT_EQ(g.when("play sound/idle3.mp3"), Ticks{t0 + 300 + kRevDown});
  EXPECT_EQ(g.when("play sound/silnikwysokie.mp3").size(), 1u);
}

// A finger that slides off the throttle before it lifts still releases it, wherever it goes up:
// over another element, or where nothing can be touched.
TEST_F(Throttle, TheFingerGoingUpAnywhereReleasesIt) {
  struct Case {
    const char* where;
    Point at;
  };
  for (const Case& c : {Case{"over the backdrop", {300, 200}}, Case{"over the guide", {300, 1200}},
                        Case{"off the stage", {-500, -500}}}) {
    SCOPED_TRACE(c.where);
    g.ticks(300);
    g.forget();
    const std::uint64_t t0 = g.now();
    ASSERT_TRUE(g.down(kThrottle));
    g.ticks(120);
    g.upAt(c.at);
    EXPECT_FALSE(g.runtime().sound().isPlaying("sound/silnikwysokie.mp3"));
    EXPECT_EQ(g.when("play sound/silnikdown.mp3"), Ticks{t0 + 120});
    EXPECT_TRUE(thin());
    g.ticks(int(kRevDown));
    EXPECT_EQ(g.when("play sound/idle3.mp3"), Ticks{t0 + 120 + kRevDown});
  }
}

TEST_F(Throttle, AFingerGoingUpWithoutAPressReleasesNothing) {
  ASSERT_TRUE(g.up(kThrottle));
  g.upAt({300, 200});
  g.ticks(120);
  EXPECT_TRUE(g.when("play sound/silnikdown.mp3").empty());
  EXPECT_TRUE(g.when("play sound/idle3.mp3").empty()) << "the idle that plays is not doubled";
  EXPECT_TRUE(thin());
}

// Pressing again before the idle has come back: the idle waits for the new release, and then one
// idle loop plays, not two.
TEST_F(Throttle, APressBeforeTheIdleIsBackKeepsItAway) {
  const std::uint64_t t0 = g.now();
  ASSERT_TRUE(g.down(kThrottle));
  g.ticks(20);
  ASSERT_TRUE(g.up(kThrottle));
  g.ticks(20);
  ASSERT_TRUE(g.down(kThrottle));
  g.ticks(100);
  EXPECT_TRUE(g.when("play sound/idle3.mp3").empty()) << "no idle while the throttle is held";
  EXPECT_EQ(g.when("play sound/silnikwysokie.mp3"), Ticks{t0 + 40 + kRevUp});
  ASSERT_TRUE(g.up(kThrottle));
  g.ticks(int(kRevDown) + 120);
  EXPECT_EQ(g.when("play sound/idle3.mp3"), Ticks{t0 + 140 + kRevDown});
}

// While the fire engine drives in, a release brings its idle back 0.9 s later; parking then
// starts the idle afresh, and the one brought back stops: one engine, one idle.
TEST_F(Throttle, DrivingInAReleasedThrottleAndTheParkLeaveOneIdle) {
  g.down("samochody.btn03");
  g.ticks(180 + 66 + 30);  // moving in
  g.forget();
  const std::uint64_t t0 = g.now();
  ASSERT_TRUE(g.down(kThrottle));
  g.ticks(10);
  ASSERT_TRUE(g.up(kThrottle));
  g.ticks(int(kRevDown));
  EXPECT_EQ(g.when("play sound/idle3.mp3"), Ticks{t0 + 10 + kRevDown});
  g.ticks(200);  // parked
  EXPECT_EQ(g.when("play sound/idle3.mp3").size(), 2u);
  int idles = 0;
  for (const auto& ch : g.runtime().sound().playing()) idles += ch->path() == "sound/idle3.mp3";
  EXPECT_EQ(idles, 1);
}

// A fast child's presses and releases, ten a second for three seconds: one rev sound of the
// engine at a time, each cutting the one before, and one idle once the last release is 0.9 s old.
TEST_F(Throttle, FastPressesPlayOneRevSoundAtATime) {
  auto revs = [&] {
    int n = 0;
    for (const auto& ch : g.runtime().sound().playing()) {
      n += ch->path() == "sound/silnikup.mp3" || ch->path() == "sound/silnikdown.mp3";
    }
    return n;
  };
  const std::uint64_t t0 = g.now();
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(g.down(kThrottle));
    EXPECT_EQ(revs(), 1) << "press " << i;
    g.ticks(3);
    ASSERT_TRUE(g.up(kThrottle));
    EXPECT_EQ(revs(), 1) << "release " << i;
    g.ticks(3);
  }
  EXPECT_EQ(g.when("play sound/silnikup.mp3").size(), 30u);
  EXPECT_EQ(g.when("play sound/silnikdown.mp3").size(), 30u);
  g.ticks(int(kRevDown));
  EXPECT_EQ(g.when("play sound/idle3.mp3"), Ticks{t0 + 177 + kRevDown});
  EXPECT_TRUE(g.when("play sound/silnikwysokie.mp3").empty());
}

// The throttle released and a vehicle button pressed before the idle is back: the fire engine
// drives off without its idle, whichever vehicle comes next.
TEST(ThrottleAndDriveOff, AVehicleButtonBeforeTheIdleIsBackKeepsItAway) {
  for (const char* button : {"samochody.btn01", "samochody.btn03"}) {
    SCOPED_TRACE(button);
    GarageApp g(engine());
    g.show(3);
    g.forget();
    ASSERT_TRUE(g.down(kThrottle));
    g.ticks(30);
    ASSERT_TRUE(g.up(kThrottle));
    g.ticks(int(kRevDown) - 1);
    ASSERT_TRUE(g.down(button));
    g.ticks(170);  // leaving
    EXPECT_TRUE(g.when("play sound/idle3.mp3").empty());
    EXPECT_FALSE(g.runtime().sound().isPlaying("sound/idle3.mp3"));
  }
}

// Thin smoke from the moment the fire engine is shown; thick while held. Smoke whose counter
// stops lives out its life: the thick smoke after a release, the thin during a press.
TEST_F(Throttle, TheSmokeThickensWhileHeldAndWhatIsOutFadesAway) {
  auto thinSmoke = emitter("smoke"), thickSmoke = emitter("smoke2");
  EXPECT_GT(thinSmoke->alive(), 3u);
  EXPECT_EQ(thickSmoke->alive(), 0u);
  ASSERT_TRUE(g.down(kThrottle));
  const std::size_t thinOut = thinSmoke->alive();
  g.ticks(120);
  EXPECT_GT(thickSmoke->alive(), 15u);  // 14 a second for 2 s, minus the short-lived
  EXPECT_LT(thinSmoke->alive(), thinOut);
  ASSERT_TRUE(g.up(kThrottle));
  const std::size_t thickOut = thickSmoke->alive();
  g.ticks(60);
  EXPECT_GT(thickSmoke->alive(), 0u);
  EXPECT_LT(thickSmoke->alive(), thickOut);
  g.ticks(180);
  EXPECT_EQ(thickSmoke->alive(), 0u) << "gone once the longest life of 4 s is over";
  EXPECT_GT(thinSmoke->alive(), 3u);
}

}  // namespace
}  // namespace rg::test
