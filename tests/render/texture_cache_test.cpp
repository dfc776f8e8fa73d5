#include <gtest/gtest.h>

#include "render_fixture.h"

namespace rg::testing {
namespace {

class Rasterization : public RenderTest {
 protected:
  // Rasterizations that one more frame costs.
  std::uint64_t frameCost(const Scene& s, int w = 2048, int h = 1536) {
    const std::uint64_t before = gpu_->renderer()->stats().rasterizations;
    shot(s, w, h);
    return gpu_->renderer()->stats().rasterizations - before;
  }
};

TEST_F(Rasterization, SteadyAndMovingFramesNeverRasterize) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  frameCost(s);
  // Wheels turn, the slider slides, the spinner spins: positions and angles only.
  for (int i = 0; i < 12; ++i) {
    s.rt.tick();
    s.at("spinner")->rotation += 7;
    s.at("faded")->alpha = 0.1 * i;
    s.at("tinted")->color = ColorTransform::tint(0x102030u * unsigned(i));
    EXPECT_EQ(frameCost(s), 0u) << "frame " << i;
  }
}

// The truck is shown at scale 1.6; its drawings (body and one wheel drawing for both wheels)
// are rasterized again only when the needed scale leaves what the cached textures serve.
TEST_F(Rasterization, ScaleChangesRasterizeOnlyPastTheCachedScale) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  auto truck = s.at("truck");
  truck->scaleX = truck->scaleY = 1.6;
  frameCost(s);
  // Rasterizations in the frame the truck arrives at a scale, and in the next, still, one.
  struct Step {
    double factor;
    std::uint64_t arriving, still;
    const char* why;
  } steps[] = {
      {1.05, 2, 0, "past the exact texture: body and wheel once each, a step larger"},
      {1.09, 0, 0, "served by the larger texture"},
      {1.20, 0, 0, "still within its step"},
      {1.25, 2, 0, "past it again"},
      {1.00, 0, 0, "back: the exact texture is still cached"},
      {0.80, 0, 0, "a little smaller: a larger texture serves, sharp enough"},
      {0.55, 0, 2, "down to half: served while it moves, made sharp once it stops"},
      {0.50, 0, 0, "served by that"},
      {0.25, 2, 0, "below half of every texture: one of its own, not a blurry downscale"},
      {0.23, 0, 0, "served by it"},
  };
  for (const auto& st : steps) {
    truck->scaleX = truck->scaleY = 1.6 * st.factor;
    EXPECT_EQ(frameCost(s), st.arriving) << st.factor << ": " << st.why;
    EXPECT_EQ(frameCost(s), st.still) << st.factor << " still: " << st.why;
    EXPECT_EQ(frameCost(s), 0u) << st.factor << " steady";
  }
}

// Art that stops well below its texture's scale is rasterized once more, at exactly its scale,
// once it has stayed still; while it moves the larger texture serves it.
TEST_F(Rasterization, StillArtFarBelowItsTextureIsMadeSharpOnce) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto ring = s.rt.make("ring");
  ring->x = ring->y = 400;
  ring->scaleX = ring->scaleY = 1.77;
  s.rt.root()->addChild(ring);
  EXPECT_EQ(frameCost(s), 1u);
  ring->scaleX = ring->scaleY = 1.77 * 0.6;
  std::uint64_t total = 0;
  for (int i = 0; i < TextureCache::kSettle; ++i) total += frameCost(s);
  EXPECT_EQ(total, 0u) << "served by the larger texture in the frame it arrives";
  EXPECT_EQ(frameCost(s), 1u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(frameCost(s), 0u);
  DrawTexture* t = gpu_->renderer()->textures().art("art/ring.svg", 1.77 * 0.6);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->scale, 1.77 * 0.6);
}

// With a budget (the window's), large art past it is rasterized at half its scale first, and
// exactly in a later frame, one drawing a frame; small art is always exact.
TEST_F(Rasterization, PastTheBudgetLargeArtComesHalfSharpFirst) {
  TextureCache& cache = gpu_->renderer()->textures();
  cache.setRasterBudget(0);
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  const double scales[] = {1.31, 1.93};  // larger than any other test shows the backdrop
  for (double scale : scales) {
    auto b = s.rt.make("svg:art/backdrop.svg");
    b->scaleX = b->scaleY = scale;
    s.rt.root()->addChild(b);
  }
  auto small = s.rt.make("marker");
  small->x = small->y = 300;
  small->scaleX = small->scaleY = 3.3;
  s.rt.root()->addChild(small);
  const std::size_t before = gpu_->renderer()->stats().textureBytes;
  EXPECT_EQ(frameCost(s), 3u);
  // Half the scale is a quarter of the pixels.
  const double full = 2048.0 * 1536 * 4 * (1.31 * 1.31 + 1.93 * 1.93);
  EXPECT_LT(gpu_->renderer()->stats().textureBytes - before, full / 3);
  EXPECT_EQ(frameCost(s), 1u);
  EXPECT_EQ(frameCost(s), 1u);
  EXPECT_EQ(frameCost(s), 0u);
  for (double scale : scales) {
    DrawTexture* t = cache.art("art/backdrop.svg", scale);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->provisional);
    EXPECT_GE(t->scale, scale * (1 - 1e-9));
  }
  DrawTexture* marker = cache.art("art/marker.svg", 3.3);
  ASSERT_TRUE(marker);
  EXPECT_FALSE(marker->provisional) << "small art is never provisional";
  EXPECT_GE(marker->scale, 3.3);
  cache.setRasterBudget(-1);
}

TEST_F(Rasterization, AStillDrawingIsRasterizedAtExactlyItsScale) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto ring = s.rt.make("ring");
  ring->x = ring->y = 400;
  ring->scaleX = ring->scaleY = 0.731;
  s.rt.root()->addChild(ring);
  shot(s, 1024, 768);
  // The texture that served the frame: no other shows the ring this small.
  DrawTexture* t = gpu_->renderer()->textures().art("art/ring.svg", 0.731 * 0.5);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->scale, 0.731 * 0.5);
}

TEST_F(Rasterization, ANewOutputSizeRasterizesForItOnce) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  frameCost(s);
  // The larger textures serve at once; the art is made sharp for the new size when it stays.
  const std::uint64_t arriving = frameCost(s, 1024, 768);
  const std::uint64_t staying = frameCost(s, 1024, 768);
  EXPECT_GT(arriving + staying, 0u);
  EXPECT_EQ(frameCost(s, 1024, 768), 0u);
  EXPECT_EQ(frameCost(s, 2048, 1536), 0u);  // the larger textures are still cached
}

TEST_F(Rasterization, TextIsRenderedAgainOnlyWhenItChanges) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  auto& caption = static_cast<TextField&>(*s.at("caption"));
  frameCost(s);
  caption.text = "Police";
  EXPECT_EQ(frameCost(s), 1u);
  EXPECT_EQ(frameCost(s), 0u);
  caption.text = "Police";  // the same value, written again
  EXPECT_EQ(frameCost(s), 0u);
  caption.text = "Fire";
  EXPECT_EQ(frameCost(s), 1u);
}

TEST_F(Rasterization, OffStageArtIsNotRasterized) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto ring = s.rt.make("ring");
  ring->scaleX = ring->scaleY = 2.9;  // a scale no other test shows it at
  ring->x = -540;                     // parked off the stage, as hidden buttons are
  s.rt.root()->addChild(ring);
  EXPECT_EQ(frameCost(s), 0u);
  ring->x = 300;
  EXPECT_EQ(frameCost(s), 1u);
}

}  // namespace
}  // namespace rg::testing
