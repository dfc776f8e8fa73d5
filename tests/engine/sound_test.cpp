#include <gtest/gtest.h>

#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

struct SoundFixture : ::testing::Test {
  World w{R"({"symbols": {"c": {}}})"};
  SoundSystem& s = w.rt->sound();
  void SetUp() override {
    w.sound.lengths["a.mp3"] = 0.5;  // 30 ticks
    w.sound.lengths["b.mp3"] = 1.0;
  }
};

TEST_F(SoundFixture, CompleteIsRaisedOnlyWhenAChannelPlaysToItsEnd) {
  int completes = 0;
  Handler h([&](Event&) { ++completes; });
  auto a = s.play(s.load("sound/a.mp3"));
  auto b = s.play(s.load("sound/b.mp3"));
  a->on(EventType::SoundComplete, h);
  b->on(EventType::SoundComplete, h);
  w.ticks(10);
  s.stop(*b);  // stopped by code: no event, ever
  w.ticks(100);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(a->playing());
  EXPECT_EQ(w.lines(),
            "0 play sound/a.mp3 ch=1 loops=1\n0 play sound/b.mp3 ch=2 loops=1\n10 stop ch=2\n"
            "30 end ch=1\n");
}

TEST_F(SoundFixture, StopAllRaisesNothing) {
  int completes = 0;
  auto a = s.play(s.load("sound/a.mp3"), 999);
  a->on(EventType::SoundComplete, Handler([&](Event&) { ++completes; }));
  w.ticks(5);
  s.stopAll();
  w.ticks(100000);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(s.playing().empty());
}

// A back end outlives the app that played on it (a restarted headless run, the window's mixer):
// the old app's loops must not go on playing there under the next app.
TEST(SoundSystemEnd, ItsChannelsStopAtTheBackEndThatOutlivesIt) {
  FakeSound backend;
  backend.lengths["loop.mp3"] = 1;
  {
    SoundSystem first(backend, "assets", nullptr);
    first.play(first.load("sound/loop.mp3"), 999);
    auto once = first.play(first.load("sound/loop.mp3"), 1);
    first.stop(*once);
    first.play(first.load("sound/loop.mp3"), 9999);
  }
  EXPECT_TRUE(backend.ends.empty());
}

TEST_F(SoundFixture, LoopsLastTheirCountTimesTheFile) {
  auto a = s.play(s.load("sound/a.mp3"), 3);
  w.ticks(89);
  EXPECT_TRUE(a->playing());
  w.ticks(1);
  EXPECT_FALSE(a->playing());
}

TEST_F(SoundFixture, DecodingIsCachedByPathAndMissingFilesAreSilent) {
  for (int i = 0; i < 5; ++i) s.load("sound/a.mp3");
  s.load("sound/none.mp3");
  s.load("sound/none.mp3");
  EXPECT_EQ(w.sound.decodes, 2);
}

TEST_F(SoundFixture, DecodedAudioNothingHoldsIsLetGoWhenTheAppCollectsMemory) {
  w.sound.lengths["c.mp3"] = 2;
  const Sound kept = s.load("sound/a.mp3");
  s.play(s.load("sound/b.mp3"));  // held by the mixer while it plays
  s.load("sound/c.mp3");          // played by no one, held by no one
  EXPECT_EQ(s.cachedBytes(), std::size_t(3.5 * 44100) * 4);
  s.collect();
  EXPECT_EQ(s.cachedBytes(), std::size_t(1.5 * 44100) * 4);
  const int decodes = w.sound.decodes;
  s.load("sound/a.mp3");
  s.load("sound/b.mp3");
  EXPECT_EQ(w.sound.decodes, decodes);
  EXPECT_TRUE(s.load("sound/c.mp3").playable());  // decoded again, as it was
  EXPECT_EQ(w.sound.decodes, decodes + 1);
}

TEST_F(SoundFixture, IdleAudioIsKeptWithinABudgetTheLeastRecentlyLoadedGoingFirst) {
  // Four idle 15 s sounds hold more than the budget: the one loaded longest ago goes.
  for (const char* f : {"l1.mp3", "l2.mp3", "l3.mp3", "l4.mp3"}) w.sound.lengths[f] = 15;
  s.load("sound/l1.mp3");
  s.load("sound/l2.mp3");
  s.load("sound/l3.mp3");
  s.load("sound/l1.mp3");  // loaded again: now the most recent
  s.load("sound/l4.mp3");
  EXPECT_LE(s.cachedBytes(), SoundSystem::kIdleBytes);
  const int decodes = w.sound.decodes;
  for (const char* f : {"sound/l1.mp3", "sound/l3.mp3", "sound/l4.mp3"}) s.load(f);
  EXPECT_EQ(w.sound.decodes, decodes);
  s.load("sound/l2.mp3");
  EXPECT_EQ(w.sound.decodes, decodes + 1);
}

// A sound that cannot play must still end, or whatever waits for it (the guide's mouth) waits
// for ever.
TEST_F(SoundFixture, AMissingFileIsReportedPlaysForNoTimeAndEnds) {
  int completes = 0;
  std::vector<std::string> problems;
  s.onProblem = [&](const std::string& p) { problems.push_back(p); };
  auto silent = s.play(s.load("sound/none.mp3"), 999);
  silent->on(EventType::SoundComplete, Handler([&](Event&) { ++completes; }));
  EXPECT_TRUE(s.isPlaying("sound/none.mp3"));
  w.ticks(1);
  EXPECT_FALSE(silent->playing());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(w.lines(), "0 play sound/none.mp3 ch=1 loops=999\n1 end ch=1\n");
  // Stopped by code before its end: no event, as for any sound.
  auto again = s.play(s.load("sound/none.mp3"));
  again->on(EventType::SoundComplete, Handler([&](Event&) { ++completes; }));
  s.stopAll();
  w.ticks(5);
  EXPECT_EQ(completes, 1);
  // Said once, however often it is played: a broken file must not go unnoticed.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "sound 'sound/none.mp3' is missing or cannot be decoded; it stays silent"}));
}

// The back end may know why a file gives no sound (a pipe, a bomb of hours): the line says so.
TEST(SoundProblems, TheBackEndsReasonIsTheOneSaid) {
  struct Refusing : FakeSound {
    std::string lastProblem() const override { return "is longer than the 60 s a sound may be"; }
  } refusing;
  Trace trace;
  SoundSystem s(refusing, "assets", &trace);
  std::vector<std::string> problems;
  s.onProblem = [&](const std::string& p) { problems.push_back(p); };
  s.prefetch("sound/hours.mp3");
  s.pump();  // decoded ahead, refused then, and said when it is played
  EXPECT_TRUE(problems.empty());
  s.play(s.load("sound/hours.mp3"));
  s.play(s.load("sound/hours.mp3"));
  EXPECT_EQ(problems, (std::vector<std::string>{"sound 'sound/hours.mp3' is longer than the 60 s "
                                                "a sound may be; it stays silent"}));
  EXPECT_EQ(refusing.decodes, 1);
}

TEST_F(SoundFixture, AHandlerOfACompleteMayStartTheNextCopy) {
  std::shared_ptr<Channel> current;
  int passes = 0;
  Handler again;
  again = Handler([&](Event&) {
    ++passes;
    current = s.play(s.load("sound/a.mp3"));
    current->on(EventType::SoundComplete, again);
  });
  current = s.play(s.load("sound/a.mp3"));
  current->on(EventType::SoundComplete, again);
  w.ticks(90);
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(current->playing());
}

TEST_F(SoundFixture, AFullMixerCutsTheOldestSoundButNeverTheMusic) {
  auto music = s.play(s.load("sound/b.mp3"));
  music->keep = true;
  auto older = s.play(s.load("sound/a.mp3"));
  auto newer = s.play(s.load("sound/a.mp3"));
  w.sound.capacity = 3;
  auto next = s.play(s.load("sound/a.mp3"));
  EXPECT_TRUE(music->playing());
  EXPECT_FALSE(older->playing());
  EXPECT_TRUE(newer->playing());
  EXPECT_TRUE(next->playing());
  EXPECT_EQ(w.sound.ends.count(next->id()), 1u);  // started, not only listed
}

// With every channel kept there is no room: the new sound is silent and ends at the next tick, as
// a missing file does, so nothing waits for an end that would never come.
TEST_F(SoundFixture, AFullMixerOfKeptSoundsEndsTheNewOneAtOnce) {
  auto music = s.play(s.load("sound/b.mp3"), 999);
  music->keep = true;
  w.sound.capacity = 1;
  int completes = 0;
  auto next = s.play(s.load("sound/a.mp3"));
  next->on(EventType::SoundComplete, Handler([&](Event&) { ++completes; }));
  w.ticks(1);
  EXPECT_FALSE(next->playing());
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(w.lines(),
            "0 play sound/b.mp3 ch=1 loops=999\n0 play sound/a.mp3 ch=2 loops=1\n1 end ch=2\n");
}

// Sounds asked for ahead are decoded one a tick, so that a tick that asks for many stays short;
// played before their turn or after the cache let them go, they decode at once and sound alike.
TEST_F(SoundFixture, SoundsAskedForAheadDecodeOneATickAndPlayAsLoadedOnes) {
  w.sound.lengths["c.mp3"] = 2;
  s.load("sound/c.mp3");  // decoded already: takes no tick's turn
  const Sound a = s.ahead("sound/a.mp3");
  const Sound b = s.ahead("sound/b.mp3");
  s.ahead("sound/c.mp3");
  s.ahead("sound/a.mp3");  // asked twice: decoded once
  const Sound none = s.ahead("sound/none.mp3");
  EXPECT_EQ(w.sound.decodes, 1);
  w.ticks(1);
  EXPECT_EQ(w.sound.decodes, 2);
  w.ticks(1);
  EXPECT_EQ(w.sound.decodes, 3);
  w.ticks(1);
  EXPECT_EQ(w.sound.decodes, 4);  // the missing file's turn
  w.ticks(5);
  EXPECT_EQ(w.sound.decodes, 4);
  std::vector<std::string> problems;
  s.onProblem = [&](const std::string& p) { problems.push_back(p); };
  auto pa = s.play(a);
  auto pn = s.play(none);
  EXPECT_EQ(w.sound.decodes, 4);
  w.ticks(30);
  EXPECT_FALSE(pa->playing());
  EXPECT_EQ(problems.size(), 1u);
  // Let go while idle, then played: decoded at the play, with its full length.
  s.collect();
  auto pb = s.play(b);
  EXPECT_EQ(w.sound.decodes, 5);
  w.ticks(59);
  EXPECT_TRUE(pb->playing());
  w.ticks(1);
  EXPECT_FALSE(pb->playing());
  EXPECT_EQ(w.lines(),
            "8 play sound/a.mp3 ch=1 loops=1\n8 play sound/none.mp3 ch=2 loops=1\n9 end ch=2\n"
            "38 end ch=1\n38 play sound/b.mp3 ch=3 loops=1\n98 end ch=3\n");
}

TEST_F(SoundFixture, ASoundAskedForAheadAndPlayedAtOnceDecodesAtThePlay) {
  auto p = s.play(s.ahead("sound/a.mp3"));
  EXPECT_EQ(w.sound.decodes, 1);
  w.ticks(29);
  EXPECT_TRUE(p->playing());
  w.ticks(1);
  EXPECT_FALSE(p->playing());
  EXPECT_EQ(w.sound.decodes, 1);  // its turn found it decoded
}

TEST_F(SoundFixture, VolumeIsClampedAndTweenable) {
  auto a = s.play(s.load("sound/b.mp3"));
  a->setVolume(3);
  EXPECT_DOUBLE_EQ(a->volume(), 1);
  TweenSpec t;
  t.duration = 0.5;
  t.set(Prop::Volume, 0.2);
  w.rt->tweens().to(a, t);
  w.ticks(30);
  EXPECT_DOUBLE_EQ(a->volume(), 0.2);
}

}  // namespace
}  // namespace rg::test
