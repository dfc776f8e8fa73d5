// The guide's voice-line player where the app cannot show it: lines whose sound never reports
// its end, and the attention pulse's flashing (in the garage a title line always stops it first).
#include <gtest/gtest.h>

#include "tests/guide/guide_world.h"

namespace rg::test {
namespace {

class GuidePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* line : {"RC_01", "RC_02", "RC_03", "OG_12"}) {
      world.sound.lengths[std::string(line) + ".mp3"] = 2.0;
    }
    world.launch();
    world.lines();
  }
  int mouth() { return world.clip("bazo.usta")->currentFrame(); }

  GuideWorld world;
};

TEST_F(GuidePlayer, AMissingVoiceFileLeavesTheMouthAtRestAtTheNextTick) {
  world.sound.lengths.erase("RC_01.mp3");
  world.ask("bazo", "RC_01");
  EXPECT_NE(world.lines().find("play sound/gadanie/RC_01.mp3"), std::string::npos);
  EXPECT_EQ(mouth(), 2);
  world.ticks(1);
  EXPECT_EQ(mouth(), 1);
  // The guide stays usable: the chain walks on with the next touch.
  world.ticks(20);
  world.touch("bazo.bazobat");
  world.ticks(2);
  EXPECT_NE(world.lines().find("play sound/gadanie/RC_02.mp3"), std::string::npos);
  EXPECT_GE(mouth(), 2);
}

TEST_F(GuidePlayer, ALineCutWithoutItsEndClosesTheMouthAtTheNextFrame) {
  // Cut the way a full mixer cuts its oldest sound, or a stop of every sound does: no end event.
  for (bool everything : {false, true}) {
    world.ask("bazo", everything ? "RC_03" : "RC_01");
    world.ticks(5);
    ASSERT_GE(mouth(), 2);
    if (everything) {
      world.rt->sound().stopAll();
    } else {
      for (auto& ch : world.rt->sound().playing()) world.rt->sound().stop(*ch);
    }
    EXPECT_GE(mouth(), 2);
    world.ticks(1);
    EXPECT_EQ(mouth(), 1) << (everything ? "stop of every sound" : "one channel cut");
    world.ticks(20);
  }
  world.lines();
  world.ask("bazo.ogolne", "OG_12");
  EXPECT_NE(world.lines().find("play sound/gadanie/OG_12.mp3"), std::string::npos);
}

TEST_F(GuidePlayer, TheMouthClosingFromFrame59IsLeftToFinish) {
  // The garage's return to rest after it cut the sounds: not talking, so nothing cuts it short.
  world.clip("bazo.usta")->gotoAndPlay(59);
  world.ticks(3);
  EXPECT_GT(mouth(), 59);
  world.ticks(60);
  EXPECT_EQ(mouth(), 1);
}

TEST(GuidePulse, FlashesThreeTimesAfterEachWaitUntilTheGuideIsTouched) {
  GuideWorld world;
  world.launch();
  auto pulse = world.clip("bazo.puls");
  auto glow = world.rt->root()->find("bazo.puls.glow");
  ASSERT_TRUE(pulse && glow);
  EXPECT_EQ(pulse->currentFrame(), 2);
  // (tick, frame, glow alpha): 173 frame steps of waiting, then 0.3 s fades with 0.1 s pauses
  struct At {
    int tick;
    int frame;
    double alpha;
  };
  const At script[] = {{172, 174, 0},   {173, 175, 0},   {191, 175, 0.7}, {197, 175, 0.7},
                       {215, 175, 0},   {239, 175, 0.7}, {263, 175, 0},   {287, 175, 0.7},
                       {310, 175, 0.0}, {311, 3, 0},     {482, 174, 0},   {483, 175, 0},
                       {501, 175, 0.7}};
  int now = 0;
  for (const At& a : script) {
    world.ticks(a.tick - now);
    now = a.tick;
    EXPECT_EQ(pulse->currentFrame(), a.frame) << "tick " << a.tick;
    EXPECT_NEAR(glow->alpha(), a.alpha, 0.05) << "tick " << a.tick;
  }
  world.touch("bazo.bazobat");
  EXPECT_EQ(pulse->currentFrame(), 1);
  EXPECT_EQ(glow->alpha(), 0);
  world.ticks(600);
  EXPECT_EQ(pulse->currentFrame(), 1);
  EXPECT_EQ(glow->alpha(), 0);
}

}  // namespace
}  // namespace rg::test
