#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/silent_sound.h"
#include "platform/art/art_shapes.h"
#include "platform/render/cpu_renderer.h"
#include "platform/render/offscreen_renderer.h"
#include "tests/support/picture_difference.h"

namespace rg::testing {

// The app's pieces over one assets folder: drawing shapes, the library, a runtime.
struct Scene {
  explicit Scene(const std::string& assetsDir)
      : shapes(assetsDir),
        lib(Library::load(assetsDir, &shapes, problems)),
        rt(lib, sound, &shapes, trace, assetsDir) {}
  std::shared_ptr<DisplayObject> at(const std::string& path) const {
    auto found = rt.root()->find(path);
    EXPECT_TRUE(found) << path;
    return found;
  }

  // The order matters: members are built from top to bottom, and loading lib fills problems and
  // uses shapes, while rt takes lib, sound, shapes and trace. Destruction runs backwards, so rt
  // goes first.
  std::vector<std::string> problems;
  SvgArtShapes shapes;
  Library lib;
  SilentSound sound;
  Trace trace;
  Runtime rt;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline Rgb rgbAt(const Image& img, int x, int y) {
  const std::uint32_t p = img.at(x, y);
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

inline bool near(Rgb a, Rgb b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::ostream& operator<<(std::ostream& o, const Rgb& c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Centre and count of the pixels that pass `pick`.
struct Blob {
  double x = 0, y = 0;
  int count = 0;
};
inline Blob blob(const Image& img, const std::function<bool(Rgb)>& pick) {
  Blob b;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      if (!pick(rgbAt(img, x, y))) continue;
      // Pixel centres are summed: a blob covering columns 10 and 11 averages 10.5 and 11.5 to 11.
      b.x += x + 0.5;
      b.y += y + 0.5;
      ++b.count;
    }
  }
  if (b.count) b.x /= b.count, b.y /= b.count;
  return b;
}

// One offscreen renderer for the whole suite: making a GL context per test would be slow.
class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gpu_ = std::make_unique<OffscreenRenderer>(std::string(RG_RENDER_DEMO_DIR));
  }
  static void TearDownTestSuite() { gpu_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(gpu_->ok()) << gpu_->error();
    // Tests change this colour on the shared renderer, so each one starts again from white.
    gpu_->stageColor = 0xffffff;
  }

  // The frame on the GPU; the CPU's picture of it (what headless screenshots are) must be alike.
  Image shot(const Scene& s, int w = 2048, int h = 1536) {
    Image img;
    std::string error;
    EXPECT_TRUE(gpu_->render(*s.rt.root(), 2048, 1536, w, h, img, error)) << error;
    if (checkCpu) {
      CpuRenderer cpu{std::string(RG_RENDER_DEMO_DIR)};
      cpu.stageColor = gpu_->stageColor;
      Image on;
      EXPECT_TRUE(cpu.render(*s.rt.root(), 2048, 1536, w, h, on, error)) << error;
      const auto d = test::PictureDifference::of(img, on);
      EXPECT_TRUE(d.alike()) << "the CPU's picture differs: mean " << d.mean << ", far " << d.share;
    }
    return img;
  }
  // Off for frames the window draws differently from a picture (stand-ins while art is made).
  bool checkCpu = true;

  static std::unique_ptr<OffscreenRenderer> gpu_;
};

inline std::unique_ptr<OffscreenRenderer> RenderTest::gpu_;

}  // namespace rg::testing
