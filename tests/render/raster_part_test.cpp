// Large drawings are laid tile by tile in the CPU's pictures: each tile must hold the pixels of
// the whole raster there, or seams would show between tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/art/raster.h"
#include "platform/art/svg_document.h"
#include "render_fixture.h"

namespace rg::testing {
namespace {

TEST(RasterPart, APartHoldsTheWholeRastersPixels) {
  SvgStore store(RG_RENDER_DEMO_DIR);
  for (const char* svg : {"art/backdrop.svg", "art/photo.svg", "art/truck.svg"}) {
    const SvgDocument* doc = store.get(svg);
    ASSERT_TRUE(doc) << svg;
    for (double scale : {0.37, 1.0, 2.3}) {
      SCOPED_TRACE(std::string(svg) + " at " + std::to_string(scale));
      const Raster whole = rasterizeSvg(*doc, scale, 1, 4096);
      const RasterShape shape = svgRasterShape(*doc, scale, 1, 4096);
      ASSERT_TRUE(whole.image.ok());
      EXPECT_EQ(shape.width, whole.image.width());
      EXPECT_EQ(shape.height, whole.image.height());
      EXPECT_DOUBLE_EQ(shape.scale, whole.scale);
      const int w = shape.width, h = shape.height;
      // Its corner, its middle, its far edge (a part reaching past the raster is clear there).
      const struct {
        int x, y, w, h;
      } parts[] = {{0, 0, 33, 17}, {w / 3, h / 2, w / 4 + 1, 9}, {w - 20, h - 5, 40, 30}};
      for (const auto& p : parts) {
        const Raster part = rasterizeSvgPart(*doc, scale, 1, 4096, p.x, p.y, p.w, p.h);
        ASSERT_TRUE(part.image.ok());
        ASSERT_EQ(part.image.width(), p.w);
        ASSERT_EQ(part.image.height(), p.h);
        int worst = 0;
        for (int y = 0; y < p.h; ++y) {
          for (int x = 0; x < p.w; ++x) {
            const bool inside = p.x + x < w && p.y + y < h;
            const std::uint32_t expected = inside ? whole.image.at(p.x + x, p.y + y) : 0;
            const std::uint32_t got = part.image.at(x, y);
            int most = 0;
            for (int sh : {0, 8, 16, 24})
              most =
                  std::max(most, std::abs(int((got >> sh) & 0xff) - int((expected >> sh) & 0xff)));
            worst = std::max(worst, most);
          }
        }
        // A gradient's rounding follows where its pixels start: a level at most.
        EXPECT_LE(worst, 1) << "part at " << p.x << "," << p.y;
      }
    }
  }
}

}  // namespace
}  // namespace rg::testing

namespace rg::testing {
namespace {

class Tiles : public RenderTest {};

// Laid tile by tile, turned and half transparent (a pixel laid twice or not at all would show),
// a large drawing shows no seams: the CPU's picture matches the GPU's, which lays it whole.
TEST_F(Tiles, ALargeDrawingLaidInTilesShowsNoSeams) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto b = s.rt.make("svg:art/backdrop.svg");
  ASSERT_TRUE(b);
  b->setX(150);
  b->setY(-60);
  b->setRotation(7);
  b->setScale(0.93);
  b->setAlpha(0.5);
  s.rt.root()->addChild(b);
  gpu_->stageColor = 0x404040;
  const Image g = shot(s);
  CpuRenderer cpu{std::string(RG_RENDER_DEMO_DIR)};
  cpu.stageColor = 0x404040;
  Image c;
  std::string error;
  ASSERT_TRUE(cpu.render(*s.rt.root(), 2048, 1536, 2048, 1536, c, error)) << error;
  int off = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) off += !near(rgbAt(g, x, y), rgbAt(c, x, y), 8);
  }
  // Only along the drawing's own rim (no smoothing on either) may a pixel differ.
  EXPECT_LT(off, 2 * (2048 + 1536) * 2) << "pixels off by more than 8 levels";
}

}  // namespace
}  // namespace rg::testing
