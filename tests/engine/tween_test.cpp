/*
 * Checks how tweens and the frame clock keep time at 60 ticks a second, where 0.1 s is 6 ticks.
 * The plain tests start tweens on a bare TweenSet and call advance() by hand, one tick a call,
 * with an array of doubles as the target. The tests that build a World go through the runtime
 * instead: its clock decides whether a tick runs a frame, and a frame raises EnterFrame and then
 * moves the tweens. Completions report by writing to captured locals, so the test must do its
 * ticking while those are in scope.
 */
#include <gtest/gtest.h>

#include "engine/frame_clock.h"
#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

// Stores one double per property, indexed by the enum's value, so a test reads back exactly what a
// tween wrote. Everything starts at 0, which many expected values below rely on as the starting
// point.
struct Box : Tweenable {
  double v[int(Prop::Count)] = {};
  double get(Prop p) const override { return v[int(p)]; }
  void set(Prop p, double x) override { v[int(p)] = x; }
};

// Linear by default, so that a value midway can be worked out by hand: 0 to 60 in 1 s is 1 a tick.
TweenSpec spec(Prop p, double to, double seconds, Ease e = Ease::Linear) {
  TweenSpec t;
  t.duration = seconds;
  t.ease = e;
  t.set(p, to);
  return t;
}

TEST(Tween, EndsExactlyRoundDurationTicksAfterItStarts) {
  TweenSet tw;
  auto b = std::make_shared<Box>();
  int doneAt = -1;
  TweenSpec t = spec(Prop::X, 100, 1.1);
  t.delay = 0.6;
  int tick = 0;
  t.onComplete = [&] { doneAt = tick; };
  tw.to(b, t);
  // The counter is set before each advance(), so the completion records the number of the call it
  // ran in: 0.6 s of delay is 36 ticks and 1.1 s is 66, which makes 102.
  for (tick = 1; tick <= 200 && doneAt < 0; ++tick) {
    tw.advance();
    if (tick == 36) {
      EXPECT_DOUBLE_EQ(b->get(Prop::X), 0);  // still in its delay
    }
  }
  EXPECT_EQ(doneAt, 36 + 66);
  EXPECT_DOUBLE_EQ(b->get(Prop::X), 100);
}

TEST(Tween, ANewTweenOfAPropertyReplacesTheRunningOneWhichNeverCompletes) {
  TweenSet tw;
  auto b = std::make_shared<Box>();
  bool oldDone = false, newDone = false, otherDone = false;
  TweenSpec old = spec(Prop::X, 100, 1);
  old.set(Prop::Y, 50);
  old.onComplete = [&] { oldDone = true; };
  tw.to(b, old);
  TweenSpec alpha = spec(Prop::Alpha, 1, 0.5);
  alpha.onComplete = [&] { otherDone = true; };
  tw.to(b, alpha);
  // 30 ticks finish the 0.5 s alpha tween, while the 1 s tween of X and Y is only halfway when the
  // next one takes X from it.
  for (int i = 0; i < 30; ++i) tw.advance();
  const double xThen = b->get(Prop::X);
  TweenSpec repl = spec(Prop::X, -10, 0.25);
  repl.onComplete = [&] { newDone = true; };
  tw.to(b, repl);
  for (int i = 0; i < 120; ++i) tw.advance();
  EXPECT_DOUBLE_EQ(b->get(Prop::X), -10);
  EXPECT_TRUE(newDone);
  EXPECT_TRUE(otherDone);
  // The old tween's other property ran on to its end, and it completed with it.
  EXPECT_DOUBLE_EQ(b->get(Prop::Y), 50);
  EXPECT_TRUE(oldDone);
  EXPECT_GT(xThen, 0);

  bool replacedDone = false;
  TweenSpec only = spec(Prop::X, 500, 1);
  only.onComplete = [&] { replacedDone = true; };
  tw.to(b, only);
  for (int i = 0; i < 10; ++i) tw.advance();
  const double stopped = b->get(Prop::X);
  tw.to(b, spec(Prop::X, stopped, 0.1));  // takes its only property: it never completes
  for (int i = 0; i < 120; ++i) tw.advance();
  EXPECT_FALSE(replacedDone);
  EXPECT_EQ(tw.size(), 0u);
}

TEST(Tween, CancelStopsEveryTweenOfTheTargetOnly) {
  TweenSet tw;
  auto a = std::make_shared<Box>();
  auto b = std::make_shared<Box>();
  bool aDone = false;
  TweenSpec ta = spec(Prop::X, 10, 0.5);
  ta.onComplete = [&] { aDone = true; };
  tw.to(a, ta);
  tw.to(a, spec(Prop::Y, 10, 0.5));
  tw.to(b, spec(Prop::X, 10, 0.5));
  tw.advance();
  // One tick has run, so X stands at a thirtieth of its way; cancelling leaves it there instead of
  // jumping to 10.
  tw.cancel(a.get());
  for (int i = 0; i < 60; ++i) tw.advance();
  EXPECT_FALSE(aDone);
  EXPECT_LT(a->get(Prop::X), 10);
  EXPECT_DOUBLE_EQ(b->get(Prop::X), 10);
}

TEST(Tween, ATweenWhoseTargetIsGoneEndsSilently) {
  TweenSet tw;
  auto a = std::make_shared<Box>();
  bool done = false;
  TweenSpec t = spec(Prop::X, 10, 0.5);
  t.onComplete = [&] { done = true; };
  tw.to(a, t);
  // Drops the only owner outside the set. The tween must not keep its target alive, or it would
  // run to its end and complete.
  a.reset();
  for (int i = 0; i < 60; ++i) tw.advance();
  EXPECT_FALSE(done);
  EXPECT_EQ(tw.size(), 0u);
}

TEST(Tween, ACompletionMayStartTheNextTweenOfTheSameProperty) {
  TweenSet tw;
  auto a = std::make_shared<Box>();
  int legs = 0;
  // Odd legs go to 0 and even ones to 30, 5 ticks each. The fourth has no completion, which ends
  // the chain.
  std::function<void()> leg = [&] {
    ++legs;
    TweenSpec t = spec(Prop::X, legs % 2 ? 0 : 30, 5 / 60.0);
    if (legs < 4) t.onComplete = leg;
    tw.to(a, t);
  };
  leg();
  // Exactly 20 ticks for four legs: a leg started from a completion must lose no tick, or the last
  // would stop short of 30.
  for (int i = 0; i < 5 * 4; ++i) tw.advance();
  EXPECT_EQ(legs, 4);
  EXPECT_DOUBLE_EQ(a->get(Prop::X), 30);
}

struct EaseCase {
  Ease ease;
  double at;
  double expected;
};

TEST(Tween, EasingsFollowTheirCurves) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.25, 0.25},
      {Ease::SineIn, 0.5, 1 - std::cos(M_PI / 4)},
      {Ease::SineOut, 0.5, std::sin(M_PI / 4)},
      {Ease::SineInOut, 0.25, (1 - std::cos(M_PI / 4)) / 2},
      {Ease::QuadOut, 0.5, 0.75},
      {Ease::Default, 0.5, 0.75},
      // Back ease-out overshoots past the end before it settles.
      {Ease::BackOut, 0.7, 1.0801995},
  };
  for (const auto& c : cases) {
    // The looser tolerance suits expected values written to seven decimals; the two ends of every
    // curve are held much tighter.
    EXPECT_NEAR(ease(c.ease, c.at), c.expected, 1e-6) << int(c.ease);
    EXPECT_NEAR(ease(c.ease, 0), 0, 1e-9);
    EXPECT_NEAR(ease(c.ease, 1), 1, 1e-9);
  }
  EXPECT_GT(ease(Ease::BackOut, 0.7), 1.0);
}

TEST(Tween, PhysicsMovesWithVelocityAndAcceleration) {
  TweenSet tw;
  auto a = std::make_shared<Box>();
  a->set(Prop::X, 10);
  a->set(Prop::Y, 20);
  TweenSpec t;
  t.duration = 1;
  t.physics = Physics{120, 0, -300, 600};
  tw.to(a, t);
  for (int i = 0; i < 30; ++i) tw.advance();
  // Half a second in, X is 10 + 60 = 70 and Y is 20 - 150 + 75 = -55. The tolerance demands the
  // exact formula: adding up velocity tick by tick would make the last term 72.5 or 77.5 instead
  // of 75.
  EXPECT_NEAR(a->get(Prop::X), 10 + 120 * 0.5, 1e-9);
  EXPECT_NEAR(a->get(Prop::Y), 20 - 300 * 0.5 + 0.5 * 600 * 0.25, 1e-9);
  tw.to(a, spec(Prop::X, 0, 0.5));  // a tween of x replaces physics on both axes
  const double y = a->get(Prop::Y);
  for (int i = 0; i < 10; ++i) tw.advance();
  EXPECT_DOUBLE_EQ(a->get(Prop::Y), y);
}

TEST(Tween, ZeroDurationSetsTheEndAndCompletesAtOnce) {
  TweenSet tw;
  auto a = std::make_shared<Box>();
  bool done = false;
  TweenSpec t = spec(Prop::Alpha, 0.3, 0);
  t.onComplete = [&] { done = true; };
  tw.to(a, t);
  // No advance() has been called: the end value and the completion both come from within to().
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(a->get(Prop::Alpha), 0.3);
}

TEST(FrameClock, RateDecidesWhichTicksRunAFrame) {
  struct Case {
    double rate;
    int framesIn60;
  };
  // A tick runs at most one frame, so a rate of 120 still gives 60, and a rate of 0 gives none.
  for (const Case c : {Case{60, 60}, Case{30, 30}, Case{24, 24}, Case{0, 0}, Case{120, 60}}) {
    FrameClock clock;
    clock.setRate(c.rate);
    int frames = 0;
    for (int i = 0; i < 60; ++i) frames += clock.frameDue();
    EXPECT_EQ(frames, c.framesIn60) << c.rate;
  }
}

TEST(FrameClock, FixedStepNeitherDriftsNorSpirals) {
  FixedStep step(4);
  int ticks = 0;
  for (int i = 0; i < 6000; ++i) ticks += step.ticksFor(1.0 / 144);  // a 144 Hz display
  // 6000 display frames at 144 Hz last 41.67 s, which is 2500 ticks; the leeway of 1 covers a part
  // tick still being gathered.
  EXPECT_NEAR(ticks, 6000 * 60 / 144, 1);
  EXPECT_EQ(step.ticksFor(3.0), 4);  // a stall of 3 s runs 4 ticks, not 180
  // The time beyond the cap is dropped: were it owed, this call would go on working off the stall.
  EXPECT_EQ(step.ticksFor(0), 0);
}

TEST(Tween, FramesAtRateZeroFreezeTweensAndClips) {
  World w(R"({"symbols": {"c": {"frames": 10}}})");
  w.rt->setRoot("c");
  auto root = w.rt->root()->shared_from_this();
  TweenSpec t = spec(Prop::X, 100, 1);
  w.rt->tweens().to(root, t);
  w.rt->clock().setRate(0);
  w.ticks(30);
  EXPECT_EQ(w.rt->root()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(root->x(), 0);
  // Ticks are still counted while no frame runs.
  EXPECT_EQ(w.rt->now(), 30u);
}

TEST(Tween, ACompletionHoldsItsGuardWhileItRuns) {
  World w(R"({"symbols": {"stage": {"children": [{"name": "c", "symbol": "c"}]}, "c": {}}})");
  w.rt->setRoot("stage");
  auto c = std::static_pointer_cast<Clip>(w.rt->root()->child("c"));
  std::weak_ptr<DisplayObject> seen = c;
  bool aliveAfterRemoval = false;
  TweenSpec t = spec(Prop::X, 10, 0.1);
  t.guard = c->guard();
  t.onComplete = [&] {
    w.rt->root()->removeChild(seen.lock().get());
    // The child has left the tree and the test holds only a weak pointer, so the guard held during
    // the call is all that keeps it alive here.
    aliveAfterRemoval = !seen.expired();
  };
  w.rt->tweens().to(w.rt->root()->shared_from_this(), std::move(t));
  // Without this the local pointer would keep the clip alive and the test would prove nothing
  // about the guard.
  c.reset();
  w.ticks(6);
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_TRUE(seen.expired());
}

// A completion guarded by an owner that is gone before the tween is made never runs, whether the
// tween ends at once (no length) or frames later; without a guard it runs.
TEST(Tween, ACompletionWhoseGuardIsGoneNeverRuns) {
  World w(R"({"symbols": {"stage": {"children": [{"name": "c", "symbol": "c"}]}, "c": {}}})");
  w.rt->setRoot("stage");
  auto c = std::static_pointer_cast<Clip>(w.rt->root()->child("c"));
  const std::weak_ptr<const void> guard = c->guard();
  w.rt->root()->removeChild(c.get());
  c.reset();
  ASSERT_TRUE(guard.expired());
  auto target = w.rt->root()->shared_from_this();
  struct Case {
    const char* what;
    double duration;
    bool guarded;
    bool runs;
  } cases[] = {
      {"at once, guarded", 0, true, false},
      {"later, guarded", 0.1, true, false},
      {"at once, no guard", 0, false, true},
      {"later, no guard", 0.1, false, true},
  };
  for (const Case& k : cases) {
    bool ran = false;
    TweenSpec t = spec(Prop::Y, 10, k.duration);
    // A guard never set must be told apart from one whose owner is gone: the first lets the
    // completion run, the second stops it.
    if (k.guarded) t.guard = guard;
    t.onComplete = [&ran] { ran = true; };
    w.rt->tweens().to(target, std::move(t));
    // Longer than the 6 ticks of the slower cases, so each tween is over before the next takes the
    // same property.
    w.ticks(10);
    EXPECT_EQ(ran, k.runs) << k.what;
  }
}

// The per-frame hook runs once for every frame that runs, before tweens move, and is guarded.
TEST(FrameHook, RunsOncePerFrameBeforeTweensAndNeverAtRateZero) {
  World w(R"({"symbols": {"c": {"frames": 10}}})");
  w.rt->setRoot("c");
  auto root = w.rt->root()->shared_from_this();
  w.rt->tweens().to(root, spec(Prop::X, 60, 1));
  std::vector<double> seenX;
  auto owner = std::make_shared<int>(0);
  Handler h(
      [&](Event& e) {
        EXPECT_EQ(e.type, EventType::EnterFrame);
        seenX.push_back(root->x());
      },
      owner);
  w.rt->frames().on(EventType::EnterFrame, h);
  w.ticks(3);
  // X moves 1 a frame, so starting at 0 shows that the hook ran before the first move; after it,
  // the list would be 1, 2, 3.
  EXPECT_EQ(seenX, (std::vector<double>{0, 1, 2}));
  w.rt->clock().setRate(0);
  w.ticks(5);
  EXPECT_EQ(seenX.size(), 3u);
  w.rt->clock().setRate(60);
  w.rt->frames().off(EventType::EnterFrame, h);
  w.ticks(2);
  EXPECT_EQ(seenX.size(), 3u);
  w.rt->frames().on(EventType::EnterFrame, h);
  // The handler is listening again, but its owner goes before another frame runs: it is not
  // called, and the frames that follow also drop it from the list.
  owner.reset();
  w.ticks(2);
  EXPECT_EQ(seenX.size(), 3u);
  EXPECT_EQ(w.rt->frames().listenerCount(), 0u);
}

}  // namespace
}  // namespace rg::test
