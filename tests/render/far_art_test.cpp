// Art scaled or placed far beyond any target, and sizes that are not numbers, draw what they
// can and never turn a float beyond an int's range into one.
#include <cmath>
#include <limits>

#include "platform/art/raster.h"
#include "tests/render/render_fixture.h"

namespace rg::testing {
namespace {

const Rgb kSquare{0xd0, 0x20, 0x20};

class FarArt : public RenderTest {};

TEST_F(FarArt, ArtScaledPastAnyTargetCoversItOrStaysOff) {
  struct Case {
    const char* symbol;
    double x, y, scale, rotation;
    bool covers;  // the square's colour fills the middle of the stage (else: it may show or not)
  };
  const Case cases[] = {
      {"square", 1024, 768, 1e12, 0, true},        // opaque tiles and core far past every edge
      {"square", 1024, 768, 1e12, 30, false},      // turned: its fan lies beyond GL's precision
      {"square", 1024, 768, 1e30, 0, false},       // past a double's precision in pixels
      {"square", -1e15, 768, 1e12, 0, false},      // far to the left, reaching nowhere
      {"square", 4e13, 4e13, 1e12, 0, true},       // far away, yet reaching over the stage
      {"piece_masked", 1024, 768, 1e9, 0, false},  // a masked piece composed at that scale
      {"piece_masked", 1e12, -1e12, 1, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + " at scale " + std::to_string(c.scale));
    Scene s(RG_RENDER_DEMO_DIR);
    s.rt.setRoot("empty");
    auto e = s.rt.make(c.symbol);
    ASSERT_TRUE(e);
    if (e->asClip()) e->asClip()->start();
    e->setX(c.x);
    e->setY(c.y);
    e->setScale(c.scale);
    e->setRotation(c.rotation);
    s.rt.root()->addChild(e);
    // Where the GPU's precision runs out, what it shows is its own: the CPU's picture is held to
    // it only where the square must cover.
    checkCpu = c.covers;
    const Image img = shot(s, 512, 384);
    if (c.covers) {
      EXPECT_PRED3(near, rgbAt(img, 256, 192), kSquare, 2);
    }
  }
}

TEST(FarRaster, SizesThatAreNotNumbersMakeASmallBlankRaster) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double sizes[][2] = {{inf, 80}, {400, inf}, {nan, 80}, {400, nan}, {1e300, 1e300}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
    TextStyle style;
    style.width = size[0], style.height = size[1];
    const Raster r = rasterizeText(style, "Bazo", 2, 1, 4096);
    EXPECT_LE(r.image.width(), 4096);
    EXPECT_LE(r.image.height(), 4096);
  }
}

}  // namespace
}  // namespace rg::testing
