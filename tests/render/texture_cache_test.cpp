#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/art/raster.h"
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
    s.at("spinner")->setRotation(s.at("spinner")->rotation() + 7);
    s.at("faded")->setAlpha(0.1 * i);
    s.at("tinted")->setColor(ColorTransform::tint(0x102030u * unsigned(i)));
    EXPECT_EQ(frameCost(s), 0u) << "frame " << i;
  }
}

// The truck is shown at scale 1.6; its drawings (body and one wheel drawing for both wheels)
// are rasterized again only when the needed scale leaves what the cached textures serve, and
// growing, at fixed levels (quarter octaves of the display's scale, here 1): 1.6 * 1.05 needs
// 2^(3/4) and is made at 2, 1.6 * 1.3 needs 2^(5/4) and is made at 2^(6/4).
TEST_F(Rasterization, ScaleChangesRasterizeOnlyPastTheCachedScale) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  auto truck = s.at("truck");
  truck->setScale(1.6);
  frameCost(s);
  // Rasterizations in the frame the truck arrives at a scale, and in the next, still, one.
  struct Step {
    double factor;
    std::uint64_t arriving, still;
    const char* why;
  } steps[] = {
      {1.05, 2, 0, "growing past the exact texture: body and wheel once each, a level above"},
      {1.09, 0, 0, "served by the larger texture"},
      {1.20, 0, 0, "still within its level"},
      {1.25, 0, 0, "at the level it was made at"},
      {1.30, 2, 2, "past it again: the level above the next, made exact once still"},
      {1.00, 0, 0, "back: the exact texture is still cached"},
      {0.80, 0, 0, "a little smaller: a larger texture serves, sharp enough"},
      {0.55, 0, 2, "down to half: served while it moves, made sharp once it stops"},
      {0.50, 0, 0, "served by that"},
      {0.25, 2, 0, "below half of every texture: one of its own, not a blurry downscale"},
      {0.23, 0, 0, "served by it"},
  };
  for (const auto& st : steps) {
    truck->setScale(1.6 * st.factor);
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
  frameCost(s);  // the ring of an earlier scene is not shown just before: it does not grow
  auto ring = s.rt.make("ring");
  ring->setX(400);
  ring->setY(400);
  ring->setScale(1.77);
  s.rt.root()->addChild(ring);
  EXPECT_EQ(frameCost(s), 1u);
  ring->setScale(1.77 * 0.6);
  std::uint64_t total = 0;
  for (int i = 0; i < TextureCache::kSettle; ++i) {
    total += frameCost(s);
    // A window must draw the still screen again for it to be made sharp.
    EXPECT_FALSE(gpu_->renderer()->settled()) << "frame " << i;
  }
  EXPECT_EQ(total, 0u) << "served by the larger texture in the frame it arrives";
  EXPECT_EQ(frameCost(s), 1u);
  EXPECT_TRUE(gpu_->renderer()->settled());
  for (int i = 0; i < 40; ++i) EXPECT_EQ(frameCost(s), 0u);
  DrawTexture* t = gpu_->renderer()->textures().art("art/ring.svg", 1.77 * 0.6);
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->scale, 1.77 * 0.6);
}

// With a budget (the window's), large art past it is rasterized on the worker thread, with a
// stand-in at a quarter of its scale meanwhile; small art is always exact at once. The frames
// that wait draw the stand-in, counted soft, and are not settled until the exact texture is in.
TEST_F(Rasterization, PastTheBudgetLargeArtIsMadeOnTheWorkerWithAQuarterScaleStandIn) {
  TextureCache& cache = gpu_->renderer()->textures();
  cache.setRasterBudget(0);
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  const double scales[] = {1.31, 1.93};  // larger than any other test shows the backdrop
  for (double scale : scales) {
    auto b = s.rt.make("svg:art/backdrop.svg");
    b->setScale(scale);
    s.rt.root()->addChild(b);
  }
  auto small = s.rt.make("marker");
  small->setX(300);
  small->setY(300);
  small->setScale(3.3);
  s.rt.root()->addChild(small);
  const std::size_t before = gpu_->renderer()->stats().textureBytes;
  // The marker, and one stand-in for both uses of the backdrop (none when a smaller texture of
  // it is cached: that stands in).
  const std::uint64_t first = frameCost(s);
  EXPECT_LE(first, 2u);
  EXPECT_EQ(gpu_->renderer()->stats().soft, 2u);
  // A quarter of the scale is a sixteenth of the pixels.
  const double full = 2048.0 * 1536 * 4 * (1.31 * 1.31 + 1.93 * 1.93);
  EXPECT_LT(gpu_->renderer()->stats().textureBytes - before, full / 12);
  EXPECT_FALSE(gpu_->renderer()->settled());
  {
    // An overlay drawn over the frame without a background (the window's readout) does not
    // speak for the stage.
    auto overlay = s.rt.make("empty");
    gpu_->renderer()->draw(*overlay, Affine{}, SDL_Rect{0, 0, 16, 16});
    EXPECT_FALSE(gpu_->renderer()->settled());
  }
  // The frames go on while the worker rasterizes; none rasterizes in the frame itself.
  std::uint64_t made = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!gpu_->renderer()->settled() && std::chrono::steady_clock::now() < until) {
    made += frameCost(s);
    EXPECT_LT(gpu_->renderer()->stats().rasterSeconds, 0.001);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(gpu_->renderer()->settled());
  EXPECT_GE(made, 1u);
  EXPECT_LE(made, 2u) << "one exact texture may serve both scales";
  EXPECT_EQ(frameCost(s), 0u);
  EXPECT_EQ(gpu_->renderer()->stats().soft, 0u);
  EXPECT_TRUE(gpu_->renderer()->settled());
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

// A drawing that pulses in scale for ever (the menu's glow) asks for a few fixed levels, not a
// new scale each frame: after its first pulse it rasterizes nothing.
TEST_F(Rasterization, APulsingDrawingRasterizesAFewLevelsThenNothing) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  frameCost(s);
  auto ring = s.rt.make("ring");
  ring->setX(500);
  ring->setY(500);
  s.rt.root()->addChild(ring);
  std::uint64_t first = 0, later = 0;
  for (int i = 0; i < 240; ++i) {
    ring->setScale(1.6 + 0.15 * std::sin(i * 0.21));  // a pulse of 30 frames
    (i < 60 ? first : later) += frameCost(s);
  }
  EXPECT_LE(first, 3u);
  EXPECT_EQ(later, 0u);
}

// A drawing under a filter (a blur: its cost does not shrink with the rows asked) is not
// rasterized exactly in the frame even when the frame's budget would allow a plain drawing of
// its size: a quarter-scale stand-in shows until the worker has made it.
TEST_F(Rasterization, AFilteredDrawingIsMadeOnTheWorker) {
  TextureCache& cache = gpu_->renderer()->textures();
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  frameCost(s);
  cache.setRasterBudget(10);  // seconds: any plain drawing fits
  auto halo = s.rt.make("halo");
  ASSERT_TRUE(halo);
  halo->setX(600);
  halo->setY(600);
  halo->setScale(2.5);
  s.rt.root()->addChild(halo);
  EXPECT_EQ(frameCost(s), 1u);
  DrawTexture* standIn = cache.art("art/halo.svg", 2.5);
  ASSERT_TRUE(standIn);
  EXPECT_TRUE(standIn->provisional);
  EXPECT_NEAR(standIn->scale, 2.5 / TextureCache::kProvisional, 1e-9);
  EXPECT_FALSE(gpu_->renderer()->settled());
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::uint64_t made = 0;
  while (!gpu_->renderer()->settled() && std::chrono::steady_clock::now() < until) {
    made += frameCost(s);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(made, 1u);
  DrawTexture* exact = cache.art("art/halo.svg", 2.5);
  ASSERT_TRUE(exact);
  EXPECT_FALSE(exact->provisional);
  EXPECT_DOUBLE_EQ(exact->scale, 2.5);
  EXPECT_EQ(cache.count("art/halo.svg"), 1u) << "the stand-in goes when the exact one comes";
  cache.setRasterBudget(-1);
}

// Large art that grows (a vehicle zooming in) asks the worker for its next level while its
// texture still serves it: once the first texture is in, growing never shows it stretched.
TEST_F(Rasterization, GrowingLargeArtHasItsNextLevelMadeAhead) {
  TextureCache& cache = gpu_->renderer()->textures();
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  frameCost(s);
  cache.setRasterBudget(0);  // every large drawing goes to the worker
  // The steps below wait for the worker at one scale: that is not holding still.
  cache.setSettleFrames(1 << 30);
  auto b = s.rt.make("paper");  // shown by no other test
  ASSERT_TRUE(b);
  s.rt.root()->addChild(b);
  // Frames at one scale until the worker has nothing left to do.
  std::uint64_t soft = 0, made = 0;
  auto settle = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
      made += frameCost(s);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (cache.waiting() && std::chrono::steady_clock::now() < until);
  };
  // Large from the start; its first step of growth is a surprise (the drawing held still at
  // exactly its texture's scale), the later ones are not.
  double scale = 0.9;
  for (int step = 0; step < 2; ++step, scale *= 1.01) {
    b->setScale(scale);
    settle();
  }
  made = 0;
  while (scale < 1.4) {
    scale *= 1.01;
    b->setScale(scale);
    made += frameCost(s);
    soft += gpu_->renderer()->stats().soft;
    settle();
  }
  EXPECT_EQ(soft, 0u) << "the next level was there before it was needed";
  EXPECT_GE(made, 1u);
  // 43 steps of growth over two and a half levels: a level a time, not a scale a step.
  EXPECT_LE(made, 4u);
  cache.setRasterBudget(-1);
  cache.setSettleFrames(TextureCache::kSettle);
}

TEST(RasterLevels, LevelsAreQuarterOctavesOfTheDisplaysScale) {
  TextureCache cache(nullptr, std::make_shared<SvgStore>(RG_RENDER_DEMO_DIR));
  cache.setLevelBase(0.5);  // a 1024-pixel-wide window over a 2048-unit stage
  const struct {
    double scale, level;
  } cases[] = {
      {0.5, 0.5}, {0.5000001, 0.5 * std::exp2(0.25)}, {0.55, 0.5 * std::exp2(0.25)}, {0.9, 1.0},
      {1.0, 1.0}, {0.26, 0.5 * std::exp2(-0.75)},     {3.1, 0.5 * std::exp2(2.75)}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(cache.levelAtLeast(c.scale), c.level) << c.scale;
  EXPECT_DOUBLE_EQ(cache.grownScale(0.9), std::exp2(0.25));
  cache.setLevelBase(0);  // ignored
  EXPECT_DOUBLE_EQ(cache.levelAtLeast(1.0), 1.0);
}

TEST_F(Rasterization, AStillDrawingIsRasterizedAtExactlyItsScale) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto ring = s.rt.make("ring");
  ring->setX(400);
  ring->setY(400);
  ring->setScale(0.731);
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
  caption.setText("Police");
  EXPECT_EQ(frameCost(s), 1u);
  EXPECT_EQ(frameCost(s), 0u);
  caption.setText("Police");  // the same value, written again
  EXPECT_EQ(frameCost(s), 0u);
  caption.setText("Fire");
  EXPECT_EQ(frameCost(s), 1u);
}

TEST_F(Rasterization, OffStageArtIsNotRasterized) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto ring = s.rt.make("ring");
  ring->setScale(2.9);  // a scale no other test shows it at
  ring->setX(-540);     // parked off the stage, as hidden buttons are
  s.rt.root()->addChild(ring);
  EXPECT_EQ(frameCost(s), 0u);
  ring->setX(300);
  EXPECT_EQ(frameCost(s), 1u);
}

// Art not drawn for a while (that of a screen left) goes once the cache holds more than it
// keeps, least recently drawn first; art drawn since stays, and nothing goes under the bound.
TEST_F(Rasterization, ArtOfScreensNotShownGoesLeastRecentlyDrawnFirst) {
  const auto store = std::make_shared<SvgStore>(RG_RENDER_DEMO_DIR);
  // What the cache keeps, from what it holds once both screens were shown.
  enum Keep { Everything, Nothing, AllButOneByte };
  const struct {
    Keep keep;
    bool backdropStays, truckStays;
  } cases[] = {
      {Everything, true, true},      // under the bound: all stays
      {Nothing, false, false},       // both left screens' art goes
      {AllButOneByte, true, false},  // the truck, drawn longer ago, goes first, and alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.keep));
    std::size_t held = 0;
    {
      TextureCache probe(gpu_->sdl(), store);
      probe.beginFrame();
      for (const char* svg : {"art/truck.svg", "art/marker.svg", "art/backdrop.svg"}) {
        ASSERT_TRUE(probe.art(svg, 1.0));
      }
      held = probe.bytes();
    }
    const std::size_t keep = c.keep == Everything ? held : c.keep == Nothing ? 0 : held - 1;
    TextureCache cache(gpu_->sdl(), store, std::size_t(1) << 30, keep);
    auto frame = [&](std::initializer_list<const char*> drawn) {
      cache.beginFrame();
      for (const char* svg : drawn) ASSERT_TRUE(cache.art(svg, 1.0));
      cache.endFrame();
    };
    frame({"art/truck.svg", "art/marker.svg"});                                  // one screen
    for (int i = 0; i < 10; ++i) frame({"art/backdrop.svg", "art/marker.svg"});  // the next
    ASSERT_EQ(cache.bytes(), held);
    const std::size_t marker = cache.count("art/marker.svg");
    for (std::uint64_t i = 0; i < TextureCache::kAwayFrames + 20; ++i) frame({"art/marker.svg"});
    EXPECT_EQ(cache.count("art/backdrop.svg"), c.backdropStays ? 1u : 0u);
    EXPECT_EQ(cache.count("art/truck.svg"), c.truckStays ? 1u : 0u);
    EXPECT_EQ(cache.count("art/marker.svg"), marker) << "what is drawn stays";
  }
}

// What the rasterizing thread hands over is the drawing rasterized at once, cut to its painted
// part; a missing drawing comes back as such.
TEST(RasterWorkerOutput, ThePaintedPartOfTheSameRaster) {
  SvgStore store(RG_RENDER_DEMO_DIR);
  RasterWorker worker(RG_RENDER_DEMO_DIR, 1, 4096);
  const struct {
    const char* svg;
    double scale;
  } cases[] = {{"art/truck.svg", 1.3}, {"art/ring.svg", 0.37}, {"art/halo.svg", 2}};
  for (const auto& c : cases) worker.ask(c.svg, c.scale);
  worker.ask("art/none.svg", 1);
  std::vector<RasterWorker::Done> done;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (done.size() < 4 && std::chrono::steady_clock::now() < until) {
    for (auto& d : worker.take(1e9)) done.push_back(std::move(d));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(done.size(), 4u);
  EXPECT_EQ(worker.outstanding(), 0u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].svg);
    const RasterWorker::Done& d = done[i];
    EXPECT_EQ(d.svg, cases[i].svg);
    ASSERT_TRUE(d.ok);
    const SvgDocument* doc = store.get(cases[i].svg);
    ASSERT_TRUE(doc);
    const Raster whole = rasterizeSvg(*doc, cases[i].scale, 1, 4096);
    const PixelBox box = paintedBox(whole.image);
    ASSERT_GT(box.w, 0);
    EXPECT_EQ(d.box.x, box.x);
    EXPECT_EQ(d.box.y, box.y);
    ASSERT_EQ(d.box.w, box.w);
    ASSERT_EQ(d.box.h, box.h);
    EXPECT_DOUBLE_EQ(d.scale, whole.scale);
    int differ = 0;
    for (int y = 0; y < box.h; ++y) {
      for (int x = 0; x < box.w; ++x) {
        differ += d.pixels[std::size_t(y) * box.w + x] != whole.image.at(box.x + x, box.y + y);
      }
    }
    EXPECT_EQ(differ, 0);
  }
  EXPECT_EQ(done[3].svg, "art/none.svg");
  EXPECT_FALSE(done[3].ok);
}

// Requests are made in their order: the frames' urgent ones first, then the others, prefetches
// last. A prefetch that a frame comes to wait for (hurry) goes with the urgent ones; a request a
// frame made itself, or one under way, keeps its place.
TEST(RasterWorkerOrder, APrefetchAFrameWaitsForGoesWithTheUrgentRequests) {
  const auto order = [](const std::function<void(RasterWorker&)>& asks) {
    RasterWorker worker(RG_RENDER_DEMO_DIR, 1, 4096, 1, /*later=*/true);
    asks(worker);
    worker.start();
    std::vector<std::string> done;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (worker.outstanding() + worker.prefetching() > 0 &&
           std::chrono::steady_clock::now() < until) {
      for (auto& d : worker.take(1e9)) done.push_back(d.svg);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto& d : worker.take(1e9)) done.push_back(d.svg);
    return done;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(order([](RasterWorker& w) {
              w.prefetch("art/ring.svg", 1);
              w.prefetch("art/wheel.svg", 1);
              w.ask("art/truck.svg", 1, false);
              w.ask("art/halo.svg", 1);
            }),
            (Names{"art/halo.svg", "art/ring.svg", "art/wheel.svg", "art/truck.svg"}));
  EXPECT_EQ(order([](RasterWorker& w) {
              w.ask("art/truck.svg", 1, false);
              w.ask("art/halo.svg", 1);
              w.prefetch("art/ring.svg", 1);
              w.prefetch("art/wheel.svg", 1);
              w.hurry("art/wheel.svg");
            }),
            (Names{"art/halo.svg", "art/wheel.svg", "art/truck.svg", "art/ring.svg"}));
  EXPECT_EQ(order([](RasterWorker& w) {
              w.ask("art/truck.svg", 1, false);
              w.ask("art/halo.svg", 1);
              w.prefetch("art/ring.svg", 1);
              w.hurry("art/truck.svg");  // a frame's own request: not a prefetch to hurry
            }),
            (Names{"art/halo.svg", "art/truck.svg", "art/ring.svg"}));
}

// Rasters made one after another in kept memory are each what a raster of its own would be:
// nothing of an earlier, larger or opaque one shows through.
TEST(RasterMemoryReuse, EachRasterIsAsIfMadeAlone) {
  SvgStore store(RG_RENDER_DEMO_DIR);
  RasterMemory memory;
  const struct {
    const char* svg;
    double scale;
  } order[] = {{"art/backdrop.svg", 0.5},
               {"art/marker.svg", 2},
               {"art/truck.svg", 1.3},
               {"art/marker.svg", 0.7},
               {"art/backdrop.svg", 0.25}};
  for (const auto& o : order) {
    SCOPED_TRACE(o.svg);
    const SvgDocument* doc = store.get(o.svg);
    ASSERT_TRUE(doc);
    const Raster kept = rasterizeSvg(*doc, o.scale, 1, 4096, &memory);
    const Raster alone = rasterizeSvg(*doc, o.scale, 1, 4096);
    ASSERT_EQ(kept.image.width(), alone.image.width());
    ASSERT_EQ(kept.image.height(), alone.image.height());
    int differ = 0;
    for (int y = 0; y < alone.image.height(); ++y) {
      for (int x = 0; x < alone.image.width(); ++x)
        differ += kept.image.at(x, y) != alone.image.at(x, y);
    }
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace rg::testing
