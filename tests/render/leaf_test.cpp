#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/particle_renderer.h"
#include "platform/render/renderer_readout.h"
#include "render_fixture.h"

namespace rg::testing {
namespace {

// A picture seen through a triangulated shape: one leaf class, drawn by the canvas's mesh.
class MeshLeaf : public DisplayObject {
 public:
  MeshLeaf(const Symbol* art, std::vector<MeshPoint> points, std::vector<int> triangles)
      : DisplayObject(Kind::Other, nullptr),
        art_(art),
        points_(std::move(points)),
        triangles_(std::move(triangles)) {}
  Rect ownBounds() const override {
    Rect r;
    for (const MeshPoint& p : points_) r.include(p.at);
    return r;
  }
  void draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const override {
    if (art_) canvas.mesh(*art_, points_, triangles_, m, c);
  }

 private:
  const Symbol* art_;
  std::vector<MeshPoint> points_;
  std::vector<int> triangles_;
};

// Many copies of one drawing, as a particle layer would hand them over.
class SpriteLeaf : public DisplayObject {
 public:
  explicit SpriteLeaf(const Symbol* art) : DisplayObject(Kind::Other, nullptr), art_(art) {}
  Rect ownBounds() const override {
    Rect r;
    for (const Sprite& s : sprites_) {
      r.include((Affine::compose(s.x, s.y, s.scale, s.scale, s.rotation)).apply(art_->bounds));
    }
    return r;
  }
  void draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const override {
    canvas.sprites(*art_, sprites_, m, c);
  }
  // Its sprites, to be changed: what it draws is marked changed.
  std::vector<Sprite>& sprites() {
    contentChanged();
    return sprites_;
  }

 private:
  std::vector<Sprite> sprites_;
  const Symbol* art_;
};

class Leaves : public RenderTest {};

// A hexagon cut from the photo's middle (its four quadrants meet there), moved and turned: each
// corner region shows the quadrant it samples, outside the hexagon nothing shows.
TEST_F(Leaves, AMeshShowsThePictureThroughItsTriangles) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  const Symbol* photo = s.lib.find("photo");
  ASSERT_TRUE(photo);
  std::vector<MeshPoint> points{{{200, 150}, {200, 150}}};  // the centre, then the rim
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    const Point p{200 + 120 * std::cos(a), 150 + 120 * std::sin(a)};
    points.push_back({p, p});
  }
  std::vector<int> triangles;
  for (int i = 0; i < 6; ++i) triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % 6});
  auto leaf = std::make_shared<MeshLeaf>(photo, points, triangles);
  leaf->setX(900);
  leaf->setY(500);
  leaf->setRotation(90);
  leaf->setScale(2);
  s.rt.root()->addChild(leaf);
  const Image img = shot(s);
  const Affine m = leaf->worldMatrix();
  struct Case {
    Point local;
    Rgb expected;
  } cases[] = {
      {{150, 110}, {255, 0, 0}},     // top left quadrant: red
      {{250, 110}, {0, 255, 0}},     // top right: green
      {{150, 190}, {0, 0, 255}},     // bottom left: blue
      {{250, 190}, {255, 255, 0}},   // bottom right: yellow
      {{60, 150}, {255, 255, 255}},  // beyond the hexagon's left corner, inside the photo
      {{200, 20}, {255, 255, 255}},  // above its top edge
  };
  for (const auto& c : cases) {
    const Point at = m.apply(c.local);
    EXPECT_PRED3(near, rgbAt(img, int(at.x), int(at.y)), c.expected, 4)
        << c.local.x << "," << c.local.y;
  }
  // The leaf's colour transform reaches its triangles.
  leaf->setAlpha(0.5);
  const Point red = m.apply(Point{150, 110});
  EXPECT_PRED3(near, rgbAt(shot(s), int(red.x), int(red.y)), (Rgb{255, 128, 128}), 4);
  // A broken mesh (an index past its points) draws nothing and does no harm.
  auto broken = std::make_shared<MeshLeaf>(photo, points, std::vector<int>{0, 1, 99});
  s.rt.root()->addChild(broken);
  shot(s);
}

// A hundred sprites of one drawing are one draw call sampling one texture; moving them every
// frame rasterizes nothing; each has its own place, size, turn and alpha.
TEST_F(Leaves, SpritesAreOneBatchOfOneTexture) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  const Symbol* marker = s.lib.find("marker");  // 40 units, green, origin at its centre
  ASSERT_TRUE(marker);
  auto leaf = std::make_shared<SpriteLeaf>(marker);
  for (int i = 0; i < 100; ++i) {
    leaf->sprites().push_back({100.0 + (i % 10) * 150, 100.0 + (i / 10) * 120, 1.0, 0.0, 1.0});
  }
  leaf->sprites()[11].alpha = 0.5;
  leaf->sprites()[12].scale = 2;
  leaf->sprites()[13].rotation = 45;
  leaf->sprites()[14].rgb = 0x000000;  // darkened to black
  s.rt.root()->addChild(leaf);
  const Image img = shot(s);
  EXPECT_EQ(gpu_->renderer()->stats().calls, 1u);
  const Rgb green{0x20, 0xb0, 0x40};
  EXPECT_PRED3(near, rgbAt(img, 100, 100), green, 3);
  EXPECT_PRED3(near, rgbAt(img, 100 + 9 * 150, 100 + 9 * 120), green, 3);
  EXPECT_PRED3(near, rgbAt(img, 250, 220), (Rgb{0x90, 0xd8, 0xa0}), 4);  // half green on white
  EXPECT_PRED3(near, rgbAt(img, 400 + 35, 220), green, 3);     // twice the size: 40 from its centre
  EXPECT_EQ(rgbAt(img, 100 + 35, 220), (Rgb{255, 255, 255}));  // a plain one is 20 wide each way
  EXPECT_PRED3(near, rgbAt(img, 550 + 26, 220), green, 3);     // turned 45: a corner reaches 28
  EXPECT_PRED3(near, rgbAt(img, 700, 220), (Rgb{0, 0, 0}), 3);
  const std::uint64_t rasters = gpu_->renderer()->stats().rasterizations;
  for (int frame = 0; frame < 5; ++frame) {
    for (Sprite& sp : leaf->sprites()) sp.x += 3, sp.rotation += 5, sp.alpha *= 0.9;
    shot(s);
    EXPECT_EQ(gpu_->renderer()->stats().calls, 1u);
  }
  EXPECT_EQ(gpu_->renderer()->stats().rasterizations, rasters);
}

// The engine's particle layer draws through the sprite batch: its particles show where they
// live, in one call for an emitter's image, and frames of moving particles rasterize nothing.
TEST_F(Leaves, ParticlesDrawAsOneSpriteBatch) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  Random random(7);
  EmitterSettings settings;
  settings.lifetimeFrom = settings.lifetimeTo = 100;
  settings.velocity = {{0, 0}, 300, 100, -M_PI, M_PI};
  settings.image = "marker";
  settings.actions = {Age{}, Move{}};
  auto emitter = std::make_shared<ParticleEmitter>(settings, random);
  emitter->setCounter(Counter::steady(120));
  emitter->start();
  emitter->setX(1000);
  emitter->setY(700);
  auto layer = ParticleRenderer::make(s.rt, Rect{0, 0, 2048, 1536});
  layer->add(emitter);
  s.rt.root()->addChild(emitter);
  s.rt.root()->addChild(layer);
  for (int i = 0; i < 30; ++i) s.rt.tick();
  ASSERT_GT(layer->alive(), 20u);
  shot(s);  // a texture of the marker from another test may be made sharp in the frame after
  const Image img = shot(s);
  EXPECT_EQ(gpu_->renderer()->stats().calls, 1u);
  const Blob green = blob(img, [](Rgb c) { return c.g > 150 && c.r < 80 && c.b < 100; });
  EXPECT_GT(green.count, 20 * 40 * 40 / 2) << "most of the particles show";
  EXPECT_NEAR(green.x, 1000, 150);
  EXPECT_NEAR(green.y, 700, 150);
  const std::uint64_t rasters = gpu_->renderer()->stats().rasterizations;
  for (int i = 0; i < 5; ++i) {
    s.rt.tick();
    shot(s);
  }
  EXPECT_EQ(gpu_->renderer()->stats().rasterizations, rasters);
}

// The readout is a leaf like any: its line shows, one character per text, and figures that
// change rasterize only characters not seen before.
TEST_F(Leaves, TheFrameReadoutShowsItsLine) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto readout = std::make_shared<FrameReadout>();
  readout->frame(RenderStats{}, 0.001, 2048, 1536);
  EXPECT_NE(readout->line().find("fps"), std::string::npos);
  s.rt.root()->addChild(readout);
  const Image img = shot(s);
  const Blob ink = blob(img, [](Rgb c) { return c.r > 200 && c.g > 180 && c.b < 120; });
  EXPECT_GT(ink.count, 200);
  EXPECT_LT(ink.y, 60);
  const std::uint64_t rasters = gpu_->renderer()->stats().rasterizations;
  shot(s);
  EXPECT_EQ(gpu_->renderer()->stats().rasterizations, rasters);
}

}  // namespace
}  // namespace rg::testing
