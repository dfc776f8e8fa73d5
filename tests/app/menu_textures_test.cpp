// The menu's scenery drawn frame by frame, as the window draws it, over the real assets.
#include <gtest/gtest.h>

#include "platform/render/offscreen_renderer.h"
#include "real_app.h"

namespace rg::test {
namespace {

constexpr int kTicksPerSecond = 60;

// The houses ride from large to small over 40 s and jump back to start again: each trip needs
// the same scales of the same drawings. Once the first trip has rasterized them, later trips
// must find them in the cache; textures dropped in between are rasterized again every trip,
// and the window's memory rose in steps from that churn.
TEST(MenuTextures, LaterTripsOfTheSceneryRasterizeNothing) {
  RealApp app;
  OffscreenRenderer gpu{std::string(RG_ASSETS_DIR)};
  ASSERT_TRUE(gpu.ok()) << gpu.error();
  TextureCache& cache = gpu.renderer()->textures();
  auto frames = [&](int seconds) {
    for (int i = 0; i < seconds * kTicksPerSecond; ++i) {
      app.app.tick();
      std::string error;
      ASSERT_TRUE(gpu.draw(*app.rt().root(), app.rt().stageWidth(), app.rt().stageHeight(), 320,
                           240, error))
          << error;
    }
  };
  // The first visit: the first trip of each house and of its partner (another drawing, half a
  // trip later), and each one's jump back to the start.
  frames(65);
  const std::uint64_t rasterized = cache.rasterizations();
  const std::size_t held = cache.count();
  const std::size_t bytes = cache.bytes();
  frames(40);
  EXPECT_EQ(cache.rasterizations(), rasterized) << "a second trip rasterized again";
  EXPECT_LE(cache.count(), held);
  EXPECT_LE(cache.bytes(), bytes);
}

}  // namespace
}  // namespace rg::test
