#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "render_fixture.h"

namespace rg::testing {
namespace {

// Art rasterized ahead of its first frame (Renderer::prefetch), as the window does when logic
// foresees a screen. `scene_next` shows from its frame 2 a large backdrop, a truck (a large
// body, small wheels), a glow under a blur that grows from frame 2 to 3, and a second truck off
// the target.
class Prefetch : public RenderTest {
 protected:
  static constexpr std::size_t kBudget = std::size_t(256) << 20;
  static constexpr std::size_t kKeep = std::size_t(128) << 20;
  void SetUp() override {
    RenderTest::SetUp();
    cache().setRasterBudget(0);  // a window's, with no time left: large art goes to the threads
  }
  void TearDown() override {
    cache().setRasterBudget(-1);
    cache().setBounds(kBudget, kKeep);
  }
  static TextureCache& cache() { return gpu_->renderer()->textures(); }
  static const RenderStats& stats() { return gpu_->renderer()->stats(); }

  void settle(const Scene& s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
      shot(s);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (!gpu_->renderer()->settled() && std::chrono::steady_clock::now() < until);
    ASSERT_TRUE(gpu_->renderer()->settled());
  }

  // Frames go on, the holder still on frame 1, until the threads have made what was asked and
  // the frames have taken it in. A prefetch holds no frame back: those frames rasterize nothing
  // themselves and are settled (a still screen is not drawn again for it).
  void untilMade(const Scene& s) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const std::uint64_t before = stats().rasterizations;
    while (cache().prefetching() > 0 && std::chrono::steady_clock::now() < until) {
      shot(s);
      EXPECT_LT(stats().rasterSeconds, 0.001);
      EXPECT_TRUE(gpu_->renderer()->settled());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(cache().prefetching(), 0u);
    for (int i = 0; i < 4; ++i) shot(s);  // a frame takes in at most kUploadPixels
    EXPECT_GT(stats().rasterizations, before) << "the threads' rasters were taken in";
  }
};

// Without a prefetch the frame that first shows large art draws stand-ins; with one, every
// drawing is there at exactly the scale the frame asks (as it would have been made without),
// and the glow's level serves its growth.
TEST_F(Prefetch, PrefetchedArtIsExactOnTheFirstFrameItShows) {
  struct Case {
    bool prefetched;
    double zoom;  // the holder's scale: cases apart by more than a texture serves
  } cases[] = {{false, 0.4}, {true, 0.87}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefetched ? "prefetched" : "not prefetched");
    Scene s(RG_RENDER_DEMO_DIR);
    auto root = s.rt.setRoot("scene_next");
    root->setScale(c.zoom);
    shot(s);  // the stage's view is that of the frame before
    if (c.prefetched) {
      // The backdrop, the truck's body and wheel, the glow; the truck off the target is not.
      EXPECT_EQ(gpu_->renderer()->prefetch(*root, 2, 3, s.lib), 4u);
      untilMade(s);
    }
    root->gotoAndStop(2);
    const std::uint64_t before = stats().rasterizations;
    shot(s);
    if (!c.prefetched) {
      EXPECT_GT(stats().soft, 0u);
      settle(s);  // the next case starts with nothing out
      continue;
    }
    EXPECT_EQ(stats().soft, 0u);
    EXPECT_EQ(stats().rasterizations, before) << "nothing left to make in the frame";
    root->gotoAndStop(3);
    shot(s);
    EXPECT_EQ(stats().soft, 0u) << "the glow grown";
    EXPECT_EQ(stats().rasterizations, before);
    for (const auto& [svg, scale] : {std::pair{"art/backdrop.svg", 1.41}, {"art/truck.svg", 1.7}}) {
      DrawTexture* t = cache().art(svg, scale * c.zoom);
      ASSERT_TRUE(t) << svg;
      EXPECT_FALSE(t->provisional) << svg;
      EXPECT_DOUBLE_EQ(t->scale, scale * c.zoom) << svg;
    }
  }
}

// A drawing still cached from an earlier visit, which a prefetch finds and so does not ask
// again, is kept from then on as art in use: else, unshown for a while, it would go as art of a
// screen left before the screen that shows it comes.
TEST_F(Prefetch, ACachedDrawingThatAPrefetchFindsIsKept) {
  struct Case {
    bool prefetched;
    double zoom;  // apart from what the tests before made
  } cases[] = {{false, 0.31}, {true, 0.23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefetched ? "prefetched" : "not prefetched");
    Scene s(RG_RENDER_DEMO_DIR);
    auto root = s.rt.setRoot("scene_next");
    root->setScale(c.zoom);
    root->gotoAndStop(2);
    settle(s);
    ASSERT_GT(cache().count("art/backdrop.svg"), 0u);
    root->gotoAndStop(1);
    cache().setBounds(kBudget, 0);  // art not drawn for kAwayFrames goes
    const auto frame = [&] {
      std::string error;
      ASSERT_TRUE(gpu_->draw(*root, 2048, 1536, 2048, 1536, error)) << error;
    };
    for (std::uint64_t i = 0; i + 10 < TextureCache::kAwayFrames; ++i) frame();
    if (c.prefetched) gpu_->renderer()->prefetch(*root, 2, 2, s.lib);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(cache().count("art/backdrop.svg") > 0, c.prefetched);
    cache().setBounds(kBudget, kKeep);
    settle(s);  // the next case starts with nothing out
  }
}

// Nothing is asked where a prefetch has no use or no room: headless (pictures are exact at
// once), or a budget that the art drawn lately leaves no room in. With room, the cache stays
// within its budget as the prefetched rasters come in.
TEST_F(Prefetch, PrefetchAsksOnlyWithinTheBudget) {
  struct Case {
    const char* what;
    double rasterBudget;
    std::size_t room;  // bytes of budget over what the cache holds
    std::size_t asked;
    double zoom;  // above what the cases and tests before made
  } cases[] = {
      {"headless", -1, std::size_t(64) << 20, 0, 1.3},
      {"no room", 0, 1000, 0, 1.3},
      {"room", 0, std::size_t(64) << 20, 4, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s(RG_RENDER_DEMO_DIR);
    auto root = s.rt.setRoot("scene_next");
    root->setScale(c.zoom);
    shot(s);
    cache().setRasterBudget(c.rasterBudget);
    const std::size_t budget = cache().bytes() + c.room;
    cache().setBounds(budget, budget);
    EXPECT_EQ(gpu_->renderer()->prefetch(*root, 2, 3, s.lib), c.asked);
    if (c.asked == 0) {
      EXPECT_EQ(cache().prefetching(), 0u);
      continue;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (cache().prefetching() > 0 && std::chrono::steady_clock::now() < until) {
      shot(s);
      EXPECT_LE(cache().bytes(), budget);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 4; ++i) {
      shot(s);
      EXPECT_LE(cache().bytes(), budget);
    }
  }
}

}  // namespace
}  // namespace rg::testing
