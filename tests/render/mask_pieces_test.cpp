#include <gtest/gtest.h>

#include "render_fixture.h"

namespace rg::testing {
namespace {

class MaskPieces : public RenderTest {
 protected:
  // The block of pixels at (x, y), w x h.
  static std::vector<std::uint32_t> block(const Image& img, int x, int y, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) out.push_back(img.at(x + i, y + j));
    }
    return out;
  }
};

// A piece placed with the "mask" key of the art format, dragged by whole pixels: the same pixels
// of the shared picture move with it, it is composed once and then drawn as it is, and the
// picture is not rasterized again for it.
TEST_F(MaskPieces, AMovedPieceShowsTheSamePixelsAndIsNotComposedAgain) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto piece = s.rt.make("piece_masked");
  piece->asClip()->start();
  ASSERT_TRUE(piece->find("shape")->isMask());
  piece->setX(300);
  piece->setY(200);
  s.rt.root()->addChild(piece);
  const Image first = shot(s);
  EXPECT_EQ(gpu_->renderer()->stats().composed, 1u);
  EXPECT_EQ(gpu_->renderer()->stats().masks, 1u);
  const std::uint64_t rasters = gpu_->renderer()->stats().rasterizations;
  // The piece's box, from the shape: 20..205 x 20..130 units, with a margin.
  const int bx = 300 + 10, by = 200 + 10, bw = 210, bh = 130;
  const auto before = block(first, bx, by, bw, bh);
  for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{37, 23}, {-120, 410}, {600, 5}}) {
    piece->setX(300 + dx);
    piece->setY(200 + dy);
    const Image moved = shot(s);
    EXPECT_EQ(gpu_->renderer()->stats().composed, 0u) << dx << "," << dy;
    EXPECT_EQ(gpu_->renderer()->stats().masks, 1u);
    EXPECT_EQ(block(moved, bx + dx, by + dy, bw, bh), before) << dx << "," << dy;
  }
  EXPECT_EQ(gpu_->renderer()->stats().rasterizations, rasters);
}

// What a piece is composed from decides when it is composed again: its mask's place relative to
// it, its colour and its scale; its own place and turn do not.
TEST_F(MaskPieces, ComposedAgainOnlyWhenWhatItShowsChanges) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto piece = s.rt.make("piece_masked");
  piece->asClip()->start();
  piece->setX(400);
  piece->setY(300);
  s.rt.root()->addChild(piece);
  auto shape = piece->find("shape");
  auto picture = piece->find("obrazekpuzzla");
  shot(s);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::uint64_t composed;
  } steps[] = {
      {"nothing", [] {}, 0},
      {"the piece turns", [&] { piece->setRotation(30); }, 0},
      {"the piece moves", [&] { piece->setX(piece->x() + 55.5); }, 0},
      {"the shape slides over the picture", [&] { shape->setX(shape->x() + 100); }, 1},
      {"steady again", [] {}, 0},
      {"the picture dims", [&] { picture->setAlpha(0.5); }, 1},
      {"the piece grows", [&] { piece->setScale(1.2); }, 1},
      // Composed a level above its need's level: at 2^(3/4), 1.68.
      {"it grows a little more, within its level", [&] { piece->setScale(1.6); }, 0},
      {"steady at last", [] {}, 0},
  };
  for (const auto& st : steps) {
    st.change();
    const Image img = shot(s);
    EXPECT_EQ(gpu_->renderer()->stats().composed, st.composed) << st.what;
  }
  // Where the shape now lies over the picture's green quarter, the piece shows green.
  const Affine m = picture->worldMatrix();
  const Point inKnob = m.apply(Point{290, 85});
  EXPECT_PRED3(near, rgbAt(shot(s), int(inKnob.x), int(inKnob.y)), (Rgb{128, 255, 128}),
               6);  // half green over white
}

// A piece first shown in a window's frame, under its budget for rasterizing, is composed from
// soft stand-ins (its picture and its shape are large at scale 2, and a window's first frame has
// no time for large art). When the exact rasters are made, the piece must be composed from them:
// once the frames say they are settled, it looks as a piece composed exact at once does.
TEST_F(MaskPieces, APieceComposedFromSoftRastersComesExactBeforeTheFrameSettles) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto piece = s.rt.make("piece_masked");
  piece->asClip()->start();
  piece->setX(300);
  piece->setY(200);
  piece->setScale(2);
  s.rt.root()->addChild(piece);
  OffscreenRenderer window(std::string(RG_RENDER_DEMO_DIR));  // its cache has seen nothing
  ASSERT_TRUE(window.ok()) << window.error();
  window.stageColor = gpu_->stageColor;
  window.renderer()->textures().setRasterBudget(TextureCache::kFrameBudget);
  Image drawn;
  std::string error;
  int frames = 0;
  std::uint64_t composed = 0;
  do {
    ASSERT_TRUE(window.render(*s.rt.root(), 2048, 1536, 2048, 1536, drawn, error)) << error;
    composed += window.renderer()->stats().composed;
  } while (!window.renderer()->settled() && ++frames < 600);
  ASSERT_TRUE(window.renderer()->settled()) << "never settled";
  EXPECT_GT(frames, 1) << "the first frame must have drawn soft stand-ins";
  EXPECT_GE(composed, 2u) << "composed soft, then again exact";
  // Against a renderer with no budget that has seen nothing either (art that others showed
  // smaller would be rasterized a step larger, as growing art is).
  OffscreenRenderer atOnce(std::string(RG_RENDER_DEMO_DIR));
  ASSERT_TRUE(atOnce.ok()) << atOnce.error();
  atOnce.stageColor = gpu_->stageColor;
  Image exact;
  ASSERT_TRUE(atOnce.render(*s.rt.root(), 2048, 1536, 2048, 1536, exact, error)) << error;
  int off = 0, worst = 0;
  for (int y = 0; y < exact.height; ++y) {
    for (int x = 0; x < exact.width; ++x) {
      const Rgb a = rgbAt(drawn, x, y), b = rgbAt(exact, x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, d);
      off += d > 8;
    }
  }
  EXPECT_EQ(off, 0) << "pixels off by more than 8 levels; the worst by " << worst;
  // Settled, it stays so and is composed no more.
  ASSERT_TRUE(window.render(*s.rt.root(), 2048, 1536, 2048, 1536, drawn, error)) << error;
  EXPECT_TRUE(window.renderer()->settled());
  EXPECT_EQ(window.renderer()->stats().composed, 0u);
}

}  // namespace
}  // namespace rg::testing
