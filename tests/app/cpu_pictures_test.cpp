// Headless pictures are drawn on the CPU (no GL driver); the window draws on the GPU. Every
// screen of the app, caught moving where it moves, must look the same both ways.
#include <gtest/gtest.h>

#include <string>

#include "bench/screens.h"
#include "platform/render/cpu_renderer.h"
#include "platform/render/offscreen_renderer.h"
#include "real_app.h"
#include "tests/support/picture_difference.h"

namespace rg::test {
namespace {

// A 4:3 size, a wide one (the scene continued into the margins) and the largest.
struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1024, 768}, {1280, 600}, {2048, 1536}};

class CpuPictures : public ::testing::Test {
 protected:
  // A GPU renderer for each size: one texture cache serving pictures of several sizes would
  // sample other sizes' rasters, a little softer than the CPU's exact ones.
  static void SetUpTestSuite() {
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
      gpus_[i] = std::make_unique<OffscreenRenderer>(std::string(RG_ASSETS_DIR));
      // As headless pictures were drawn on the GPU: sharp at once, each a frame of its own.
      if (gpus_[i]->ok()) gpus_[i]->renderer()->textures().setSettleFrames(0);
    }
  }
  static void TearDownTestSuite() {
    for (auto& g : gpus_) g.reset();
  }

  // The frame on the GPU and on the CPU at each size, compared.
  void compare(RealApp& a, const std::string& what) {
    const Runtime& rt = a.rt();
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
      const Size s = kSizes[i];
      Image g, c;
      std::string error;
      ASSERT_TRUE(gpus_[i]->ok()) << gpus_[i]->error();
      ASSERT_TRUE(
          gpus_[i]->render(*rt.root(), rt.stageWidth(), rt.stageHeight(), s.w, s.h, g, error))
          << error;
      ASSERT_TRUE(cpu_.render(*rt.root(), rt.stageWidth(), rt.stageHeight(), s.w, s.h, c, error))
          << error;
      const PictureDifference d = PictureDifference::of(g, c);
      EXPECT_TRUE(d.alike()) << what << " at " << s.w << "x" << s.h << ": mean " << d.mean
                             << ", far " << d.share;
      worst_ = std::max(worst_, d.mean);
    }
  }

  static std::unique_ptr<OffscreenRenderer> gpus_[std::size(kSizes)];
  CpuRenderer cpu_{std::string(RG_ASSETS_DIR)};
  double worst_ = 0;
};

std::unique_ptr<OffscreenRenderer> CpuPictures::gpus_[std::size(kSizes)];

// Every screen the performance tour measures, at each size; a change in its middle (a vehicle
// zooming in, stars flying).
TEST_F(CpuPictures, EveryScreenLooksAsOnTheGpu) {
  RealApp a;
  for (const bench::Screen& s : bench::screens()) {
    if (!s.needs.empty()) continue;
    ASSERT_EQ(a.run(s.reach), 0) << s.name << ": " << a.err.str();
    if (!s.steady()) {
      ASSERT_EQ(a.run(s.begin + "wait " + std::to_string(s.frames / 2) + "\n"), 0) << s.name;
    }
    compare(a, s.name);
    ASSERT_EQ(a.run(s.leave), 0) << s.name << ": " << a.err.str();
  }
  // Drawn alike, not merely within the bounds: edges smoothed a little differently, no more. The
  // most edges are in the wide menu, whose margins show its houses, trees and bushes going on at a
  // small scale (0.32 levels: 0.20 on its stage, 0.52 in its margins).
  EXPECT_LT(worst_, 0.4);
}

}  // namespace
}  // namespace rg::test
