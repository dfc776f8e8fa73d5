// The window loop's pacing and its test for a still frame, without a window.
#include <gtest/gtest.h>

#include "desktop/frame_pacer.h"
#include "desktop/frame_signature.h"
#include "engine/clip.h"
#include "engine/leaves.h"
#include "engine/library.h"
#include "engine/particle_renderer.h"
#include "engine/runtime.h"
#include "engine/silent_sound.h"

namespace rg {
namespace {

constexpr double kTick = FramePacer::kTick;

TEST(FramePacer, SleepsTheRestOfTheTickWhenPresentingReturnsAtOnce) {
  FramePacer p;
  EXPECT_EQ(p.ticksAt(0), 0);
  // Each pass: the ticks due, 2 ms of work, then sleep until the next tick is due.
  double now = 0.002;
  EXPECT_NEAR(p.sleepAt(now), kTick - 0.002, 0.0005);
  int ticks = 0;
  for (int pass = 0; pass < 600; ++pass) {
    now += p.sleepAt(now);
    ticks += p.ticksAt(now);
    now += 0.002;
  }
  // Ten seconds of passes ran ten seconds of ticks: one per pass, never a spin.
  EXPECT_NEAR(now, 10, 0.01);
  EXPECT_NEAR(ticks, 600, 1);
}

TEST(FramePacer, LeavesNothingToSleepWhenPresentingWaitedForTheScreen) {
  FramePacer p;
  p.ticksAt(0);
  double now = 0;
  int ticks = 0;
  for (int pass = 0; pass < 60; ++pass) {
    now += kTick * 1.01;  // the present waited for the screen: the whole tick, and a bit
    EXPECT_EQ(p.sleepAt(now), 0);
    ticks += p.ticksAt(now);
  }
  EXPECT_NEAR(ticks, 60, 1);
}

TEST(FramePacer, CatchesUpAFewTicksAfterAStallAndNoMore) {
  FramePacer p;
  p.ticksAt(0);
  EXPECT_EQ(p.ticksAt(2.0), 4);  // two seconds lost: a few ticks, not 120 at once
  EXPECT_GT(p.sleepAt(2.0), 0);
}

constexpr const char* kLib = R"({"symbols": {
  "stage": {"frames": 2, "children": [
    {"name": "dot", "symbol": "dot"},
    {"name": "label", "symbol": "label"}]},
  "dot": {"frames": 3},
  "label": {"text": {"width": 100, "height": 20}}
}})";

// A display element of a kind the fingerprint does not know, as a particle layer would be.
class Unknown : public DisplayObject {
 public:
  Unknown() : DisplayObject(Kind::Picture, nullptr) {}
};

struct Tree {
  Tree() {
    library.addFile("t.json", kLib, nullptr, problems);
    rt = std::make_unique<Runtime>(library, sound, nullptr, trace, ".");
    rt->setRoot("stage");
  }
  Clip& stage() { return *rt->root(); }
  std::optional<std::uint64_t> signature() { return frameSignature(stage()); }

  std::vector<std::string> problems;
  Library library;
  SilentSound sound;
  Trace trace;
  std::unique_ptr<Runtime> rt;
};

TEST(FrameSignature, ChangesWithEverythingThatIsDrawnAndOnlyThen) {
  Tree t;
  const auto still = t.signature();
  ASSERT_TRUE(still);
  EXPECT_EQ(t.signature(), still);  // nothing moved: the same picture
  auto dot = t.stage().child("dot");
  auto label = std::static_pointer_cast<TextField>(t.stage().child("label"));
  const std::function<void()> changes[] = {
      [&] { dot->x += 0.5; },
      [&] { dot->y -= 1; },
      [&] { dot->scaleX = 2; },
      [&] { dot->rotation = 10; },
      [&] { dot->alpha = 0.5; },
      [&] { dot->set(Prop::Brightness, 0.7); },
      [&] { dot->color = ColorTransform::tint(0xff0000); },
      [&] { dot->asClip()->gotoAndStop(2); },
      [&] { label->text = "fail"; },
      [&] { t.stage().toTop(dot.get()); },
      [&] { t.stage().removeChild(label.get()); },
  };
  auto before = still;
  for (const auto& change : changes) {
    change();
    const auto after = t.signature();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    before = after;
  }
}

TEST(FrameSignature, ParticlesAreStillOnlyWhileNoneIsAlive) {
  Tree t;
  Random random;
  EmitterSettings settings;
  settings.velocity = {{0, -10}, 5, 0, 0, 6.3};
  settings.image = "dot";
  settings.actions = {Age{}, Move{}};
  auto smoke = std::make_shared<ParticleEmitter>(settings, random);
  auto renderer = ParticleRenderer::make(*t.rt, Rect{-300, -300, 600, 600});
  renderer->add(smoke);
  t.stage().addChild(smoke);
  t.stage().addChild(renderer);
  smoke->start();
  EXPECT_TRUE(t.signature());  // an emitter at rest draws nothing
  smoke->setCounter(Counter::steady(60));
  smoke->update();
  ASSERT_GT(smoke->alive(), 0u);
  EXPECT_FALSE(t.signature());  // live particles move by themselves: always drawn
}

TEST(FrameSignature, AnElementOfAnUnknownKindIsAlwaysDrawn) {
  Tree t;
  t.stage().child("dot")->addChild(std::make_shared<Unknown>());
  EXPECT_FALSE(t.signature());
}

}  // namespace
}  // namespace rg
