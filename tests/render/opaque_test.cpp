#include <gtest/gtest.h>

#include "platform/art/raster_cover.h"
#include "render_fixture.h"

namespace rg::testing {
namespace {

const Rgb kSquare{0xd0, 0x20, 0x20};

// Tiles are judged with a texel's margin: a tile is opaque only when it and the texels round it
// are, and clear only when nothing round it is painted.
TEST(Cover, JudgesTilesWithTheirMargin) {
  constexpr int T = Cover::kTile;
  const int w = 4 * T, h = 2 * T;
  std::vector<std::uint32_t> px(std::size_t(w) * h, 0);
  auto fill = [&](int x0, int y0, int x1, int y1, std::uint32_t v) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) px[std::size_t(y) * w + x] = v;
    }
  };
  // Opaque over tiles 1..2 of both rows, and one column of texels into tile 3; a faint texel
  // in the middle of tile 2 of the bottom row.
  fill(T - 1, 0, 3 * T + 1, h, 0xff804020u);
  px[std::size_t(T + T / 2) * w + 2 * T + 5] = 0x80402010u;
  const Cover c = Cover::of(px.data(), w, w, h);
  auto kind = [&](int tx, int ty) {
    return c.kindIn(Rect{double(tx * T), double(ty * T), double(tx * T + T), double(ty * T + T)});
  };
  struct Case {
    int tx, ty;
    Cover::Kind kind;
    const char* why;
  } cases[] = {
      {0, 0, Cover::Partial, "clear itself, but its margin reaches the opaque column"},
      {1, 0, Cover::Partial, "opaque, but its margin runs off the texture's top"},
      {1, 1, Cover::Partial, "opaque, but its margin runs off the texture's bottom"},
      {3, 0, Cover::Partial, "one opaque column"},
  };
  for (const auto& k : cases) EXPECT_EQ(kind(k.tx, k.ty), k.kind) << k.why;

  // A taller image: the middle row of tiles has margins inside the texture.
  const int h3 = 3 * T;
  std::vector<std::uint32_t> tall(std::size_t(w) * h3, 0);
  for (int y = 0; y < h3; ++y) {
    for (int x = T - 1; x < 3 * T + 1; ++x) tall[std::size_t(y) * w + x] = 0xff000000u;
  }
  tall[std::size_t(T + T / 2) * w + 2 * T + 5] = 0x80000000u;
  const Cover t = Cover::of(tall.data(), w, w, h3);
  auto kindT = [&](int tx, int ty) {
    return t.kindIn(Rect{double(tx * T), double(ty * T), double(tx * T + T), double(ty * T + T)});
  };
  EXPECT_EQ(kindT(1, 1), Cover::Opaque);
  EXPECT_EQ(kindT(2, 1), Cover::Partial) << "one faint texel";
  EXPECT_EQ(kindT(0, 1), Cover::Partial);
  EXPECT_EQ(kindT(3, 1), Cover::Partial);
  // Parts: the opaque ones first, every painted tile in exactly one part, none of the clear.
  int opaque = 0, tiles = 0;
  bool opaqueFirst = true, seenPartial = false;
  for (const auto& p : t.parts()) {
    tiles += ((p.x1 - p.x0 + T - 1) / T) * ((p.y1 - p.y0 + T - 1) / T);
    if (p.opaque) {
      ++opaque;
      opaqueFirst = opaqueFirst && !seenPartial;
    } else {
      seenPartial = true;
    }
  }
  EXPECT_EQ(opaque, 1);  // tile (1, 1)
  EXPECT_TRUE(opaqueFirst);
  EXPECT_EQ(tiles, 12);  // all but the two clear columns' tiles that no paint reaches: none
}

class Opaque : public RenderTest {};

// A layer wholly under an opaque one is left out, and leaving it out changes no pixel.
TEST_F(Opaque, ACoveredLayerIsSkippedAndNoPixelChanges) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  Clip& root = *s.rt.root();
  auto under = s.rt.make("truck");
  under->asClip()->start();
  under->setX(500);
  under->setY(400);
  root.addChild(under);
  auto lid = s.rt.make("square");  // 100 units around its centre: 1200 x 1000 at these scales
  lid->setX(900);
  lid->setY(700);
  lid->setScaleX(12);
  lid->setScaleY(10);
  root.addChild(lid);
  auto beside = s.rt.make("marker");
  beside->setX(1700);
  beside->setY(300);
  root.addChild(beside);
  const Image with = shot(s);
  const RenderStats covered = gpu_->renderer()->stats();
  root.removeChild(under.get());
  const Image without = shot(s);
  const RenderStats bare = gpu_->renderer()->stats();
  EXPECT_GT(covered.covered, bare.covered);
  EXPECT_EQ(covered.draws, bare.draws) << "every part of the truck is left out";
  EXPECT_EQ(with.pixels, without.pixels);
  EXPECT_PRED3(near, rgbAt(with, 900, 700), kSquare, 2);
}

// The stage's colour is laid only where opaque art leaves some of the stage bare.
TEST_F(Opaque, TheStageColourIsLaidOnlyWhereArtLeavesTheStageBare) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");  // over the backdrop, which covers the stage
  gpu_->stageColor = 0x123456;
  const Image covered = shot(s);
  EXPECT_FALSE(gpu_->renderer()->stats().background);
  s.rt.root()->children()[0]->setX(300);  // the backdrop slides: the stage shows at the left
  const Image bare = shot(s);
  EXPECT_TRUE(gpu_->renderer()->stats().background);
  EXPECT_EQ(rgbAt(bare, 150, 300), (Rgb{0x12, 0x34, 0x56}));
  EXPECT_NE(rgbAt(covered, 150, 300), (Rgb{0x12, 0x34, 0x56}));
  // Letterboxed: black bars, and the stage's colour inside them where it shows.
  const Image boxed = shot(s, 2048, 2000);
  EXPECT_EQ(rgbAt(boxed, 1000, 10), (Rgb{0, 0, 0}));
  EXPECT_EQ(rgbAt(boxed, 150, 300 + 232), (Rgb{0x12, 0x34, 0x56}));
}

// Opaque art is drawn without blending: it must look as blended art does, along the axes and
// turned, at sizes that are not whole numbers of texels, with no crack between its parts.
TEST_F(Opaque, OpaqueArtLooksAsBlendedArtAndHasNoCracks) {
  struct Case {
    double scale, rotation;
  } cases[] = {{7.37, 0}, {9.1, 30}, {6.3, -71.5}};
  for (const auto& k : cases) {
    Scene s(RG_RENDER_DEMO_DIR);
    s.rt.setRoot("empty");
    gpu_->stageColor = 0x000000;
    auto sq = s.rt.make("square");
    sq->setX(1024);
    sq->setY(768);
    sq->setScale(k.scale);
    sq->setRotation(k.rotation);
    s.rt.root()->addChild(sq);
    const Image solid = shot(s);
    sq->setAlpha(0.9999);  // the same colour, always blended
    const Image blended = shot(s);
    sq->setAlpha(1);
    int differ = 0, cracks = 0;
    const Affine toLocal = sq->worldMatrix().inverse();
    for (int y = 0; y < solid.height; y += 3) {
      for (int x = 0; x < solid.width; x += 3) {
        const Rgb a = rgbAt(solid, x, y), b = rgbAt(blended, x, y);
        if (!near(a, b, 2)) ++differ;
        // Well inside the square every pixel is its colour.
        const Point l = toLocal.apply(Point{x + 0.5, y + 0.5});
        if (std::abs(l.x) < 48 && std::abs(l.y) < 48 && !(a == kSquare)) ++cracks;
      }
    }
    EXPECT_EQ(differ, 0) << k.scale << " at " << k.rotation;
    EXPECT_EQ(cracks, 0) << k.scale << " at " << k.rotation;
    EXPECT_GT(gpu_->renderer()->stats().draws, 4u) << "drawn as several parts";
  }
}

}  // namespace
}  // namespace rg::testing
