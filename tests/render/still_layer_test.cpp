#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "render_fixture.h"

namespace rg::testing {
namespace {

// The still layer against frames drawn whole by a renderer that keeps nothing: every frame must
// come out pixel for pixel the same, while the layer takes in, stands in for, grows and drops
// what holds still.
class StillLayerTest : public RenderTest {
 protected:
  static void SetUpTestSuite() {
    RenderTest::SetUpTestSuite();
    whole_ = std::make_unique<OffscreenRenderer>(std::string(RG_RENDER_DEMO_DIR));
    if (whole_->renderer()) whole_->renderer()->keepStill(false);
  }
  static void TearDownTestSuite() {
    whole_.reset();
    RenderTest::TearDownTestSuite();
  }
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(whole_->ok()) << whole_->error();
    whole_->stageColor = gpu_->stageColor;
  }

  // The first pixel where the two differ, or "" when none does.
  static std::string difference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if (a.at(x, y) == b.at(x, y)) continue;
        std::ostringstream o;
        o << "at " << x << "," << y << ": " << std::hex << a.at(x, y) << " kept, " << b.at(x, y)
          << " whole";
        return o.str();
      }
    }
    return "";
  }

  // Draws the scene with both renderers and compares.
  void same(const Scene& s, int w, int h, const std::string& when) {
    Image kept, whole;
    std::string error;
    ASSERT_TRUE(gpu_->render(*s.rt.root(), 2048, 1536, w, h, kept, error)) << error;
    ASSERT_TRUE(whole_->render(*s.rt.root(), 2048, 1536, w, h, whole, error)) << error;
    EXPECT_EQ(difference(kept, whole), "") << when;
  }
  const RenderStats& stats() const { return gpu_->renderer()->stats(); }

  static std::unique_ptr<OffscreenRenderer> whole_;
};

std::unique_ptr<OffscreenRenderer> StillLayerTest::whole_;

// A board as the puzzles lay it: backdrop, the picture faint, a tinted square (its silhouette
// is made in the middle of a frame), a caption, and twelve masked pieces.
struct Board {
  explicit Board(Scene& s) {
    s.rt.setRoot("empty");
    Clip& root = *s.rt.root();
    backdrop = s.rt.make("svg:art/backdrop.svg");
    root.addChild(backdrop);
    faint = s.rt.make("photo_holder");
    faint->asClip()->start();
    faint->setX(200);
    faint->setY(150);
    faint->setScale(4);
    faint->setAlpha(0.35);
    root.addChild(faint);
    tinted = s.rt.make("square");
    tinted->setX(1500);
    tinted->setY(200);
    tinted->setColor(ColorTransform::tint(0x3060c0));
    root.addChild(tinted);
    caption = std::static_pointer_cast<TextField>(s.rt.make("caption"));
    caption->setX(1300);
    caption->setY(1300);
    root.addChild(caption);
    for (int i = 0; i < 12; ++i) {
      auto piece = s.rt.make("piece_masked");
      piece->asClip()->start();
      piece->setX(200 + (i % 4) * 380);
      piece->setY(150 + (i / 4) * 330);
      piece->setScale(1.5);
      root.addChild(piece);
      pieces.push_back(piece);
    }
  }
  std::shared_ptr<DisplayObject> backdrop, faint, tinted;
  std::shared_ptr<TextField> caption;
  std::vector<std::shared_ptr<DisplayObject>> pieces;
};

// Frames of a board while a child plays: each step changes something (or nothing) and the next
// frames are drawn, every one compared with the whole drawing.
TEST_F(StillLayerTest, FramesAreTheSameAsDrawnWholeWhateverChanges) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1024, 768}, {900, 900}}) {
    Scene s(RG_RENDER_DEMO_DIR);
    Board b(s);
    struct Step {
      const char* what;
      std::function<void(int)> change;  // before each frame of the step
      int frames;
      // What the layer stands for at the step's last frame: none, some, all of the frame.
      enum { None, Some, All } kept;
    };
    const std::size_t all = 16;  // primitives: backdrop, faint picture, square, caption, pieces
    const Step steps[] = {
        {"the last piece dragged",
         [&](int f) { b.pieces.back()->setX(b.pieces.back()->x() + (f % 2 ? 3 : -2)); }, 12,
         Step::Some},
        {"all still", [](int) {}, 10, Step::All},
        {"a piece in the middle lifted",
         [&](int f) { b.pieces[5]->setY(b.pieces[5]->y() + (f % 2 ? 4 : -3)); }, 10, Step::Some},
        {"still again", [](int) {}, 10, Step::All},
        {"the faint picture faded once",
         [&](int f) {
           if (f == 0) b.faint->setAlpha(0.2);
         },
         10, Step::All},
        {"the tint changed once",
         [&](int f) {
           if (f == 0) b.tinted->setColor(ColorTransform::tint(0xc03060));
         },
         10, Step::All},
        {"the caption's words changed once",
         [&](int f) {
           if (f == 0) b.caption->setText("Puzzles");
         },
         10, Step::All},
        {"a piece brought to the top once",
         [&](int f) {
           if (f == 0) s.rt.root()->toTop(b.pieces[2].get());
         },
         10, Step::All},
        // Shrunk well below its raster, the picture is rasterized sharp in the frame after it
        // stops: a new raster where nothing of the tree changed.
        {"the faint picture shrinking, then still",
         [&](int f) {
           if (f < 6) b.faint->setScale(4 - 0.2 * (f + 1));
         },
         16, Step::All},
        {"the backdrop moving", [&](int f) { b.backdrop->setX(f % 2); }, 10, Step::None},
    };
    for (const Step& step : steps) {
      for (int f = 0; f < step.frames; ++f) {
        step.change(f);
        s.rt.tick();
        same(s, w, h, std::string(step.what) + ", frame " + std::to_string(f));
      }
      const std::uint64_t still = stats().still;
      const std::string at = std::string(step.what) + " at " + std::to_string(w);
      switch (step.kept) {
        case Step::None:
          EXPECT_EQ(still, 0u) << at;
          break;
        case Step::Some:
          EXPECT_GT(still, 1u) << at;
          EXPECT_LT(still, all) << at;
          break;
        case Step::All:
          EXPECT_EQ(still, all) << at;
          EXPECT_EQ(stats().draws, 1u) << at << ": the kept texture alone";
          break;
      }
    }
  }
}

// In a window's frames large art comes soft first and is made exact frames later, while nothing
// of the tree changes: the layer keeps the soft frame meanwhile, and must not go on showing it
// once the exact rasters are made. Settled, the frames are those of a renderer that drew
// everything exact at once and keeps nothing (but for the last level or so: a raster drawn in
// bands rounds a little otherwise).
TEST_F(StillLayerTest, ArtMadeExactLaterIsShownThoughNothingOfTheTreeChanged) {
  Scene s(RG_RENDER_DEMO_DIR);
  Board b(s);
  OffscreenRenderer window(std::string(RG_RENDER_DEMO_DIR));  // fresh caches, both
  OffscreenRenderer atOnce(std::string(RG_RENDER_DEMO_DIR));
  ASSERT_TRUE(window.ok() && atOnce.ok());
  window.stageColor = atOnce.stageColor = gpu_->stageColor;
  // So small a budget that every large drawing comes soft and is made exact 16 rows a frame:
  // the soft frames hold still long enough to be kept.
  window.renderer()->textures().setRasterBudget(1e-6);
  atOnce.renderer()->keepStill(false);
  Image kept, whole;
  std::string error;
  std::uint64_t keptWhileSoft = 0;
  int frames = 0;
  for (; frames < 2000; ++frames) {
    ASSERT_TRUE(window.render(*s.rt.root(), 2048, 1536, 1024, 768, kept, error)) << error;
    if (window.renderer()->settled()) break;
    keptWhileSoft = std::max(keptWhileSoft, window.renderer()->stats().still);
  }
  ASSERT_LT(frames, 2000) << "never settled";
  EXPECT_GT(keptWhileSoft, 0u) << "the layer never kept a soft frame: nothing was tried";
  for (int f = 0; f < 8; ++f) {
    ASSERT_TRUE(window.render(*s.rt.root(), 2048, 1536, 1024, 768, kept, error)) << error;
    ASSERT_TRUE(atOnce.render(*s.rt.root(), 2048, 1536, 1024, 768, whole, error)) << error;
    int off = 0;
    for (int y = 0; y < kept.height; ++y) {
      for (int x = 0; x < kept.width; ++x) off += !near(rgbAt(kept, x, y), rgbAt(whole, x, y), 8);
    }
    EXPECT_EQ(off, 0) << "pixels off by more than 8 levels, settled, frame " << f;
  }
  EXPECT_EQ(window.renderer()->stats().still, 16u) << "kept anew once exact";
}

// A frame with nothing to save keeps nothing: one opaque backdrop under a moving piece costs
// no more than the copy would.
TEST_F(StillLayerTest, KeepsOnlyWhatSavesMoreThanTheCopy) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  s.rt.root()->addChild(s.rt.make("svg:art/backdrop.svg"));
  auto piece = s.rt.make("piece_masked");
  piece->asClip()->start();
  s.rt.root()->addChild(piece);
  for (int f = 0; f < 20; ++f) {
    piece->setX(f * 7);
    same(s, 1024, 768, "frame " + std::to_string(f));
  }
}

// The kept texture is the output's size: it goes once nothing has been kept for a while, and a
// new output size makes it anew.
TEST_F(StillLayerTest, TheTextureGoesWhenUnusedAndFollowsTheOutputSize) {
  Scene s(RG_RENDER_DEMO_DIR);
  Board b(s);
  for (int f = 0; f < 10; ++f) same(s, 800, 600, "still at 800");
  EXPECT_EQ(stats().stillBytes, 800u * 600u * 4u);
  for (int f = 0; f < 10; ++f) same(s, 640, 480, "still at 640");
  EXPECT_EQ(stats().stillBytes, 640u * 480u * 4u);
  EXPECT_EQ(stats().still, 16u);
  for (int f = 0; f < int(StillLayer::kIdleFrames) + 2; ++f) {
    b.backdrop->setX(f % 2);
    std::string error;
    ASSERT_TRUE(gpu_->draw(*s.rt.root(), 2048, 1536, 640, 480, error)) << error;
  }
  EXPECT_EQ(stats().stillBytes, 0u);
}

}  // namespace
}  // namespace rg::testing
