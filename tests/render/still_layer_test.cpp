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

// A raster that changes while nothing of the tree does: art that stops well below its texture's
// scale (the caption, shrunk) is rasterized sharp once it has held still, here only after ten
// still frames, when the layer has kept the frame drawn from the larger texture already. The layer
// must not go on showing that: every frame is still the one a renderer that keeps nothing draws.
TEST_F(StillLayerTest, ARasterMadeSharpLaterIsShownThoughNothingOfTheTreeChanged) {
  Scene s(RG_RENDER_DEMO_DIR);
  Board b(s);
  OffscreenRenderer kept(std::string(RG_RENDER_DEMO_DIR));  // fresh caches, alike
  OffscreenRenderer whole(std::string(RG_RENDER_DEMO_DIR));
  ASSERT_TRUE(kept.ok() && whole.ok());
  kept.stageColor = whole.stageColor = gpu_->stageColor;
  whole.renderer()->keepStill(false);
  for (OffscreenRenderer* r : {&kept, &whole}) r->renderer()->textures().setSettleFrames(10);
  Image a, c;
  std::string error;
  std::uint64_t rasters = 0, keptBefore = 0, keptAfter = 0;
  for (int f = 0; f < 40; ++f) {
    if (f < 6) b.caption->setScale(1 - 0.07 * (f + 1));  // shrinks to 0.58, then holds still
    ASSERT_TRUE(kept.render(*s.rt.root(), 2048, 1536, 1024, 768, a, error)) << error;
    ASSERT_TRUE(whole.render(*s.rt.root(), 2048, 1536, 1024, 768, c, error)) << error;
    EXPECT_EQ(difference(a, c), "") << "frame " << f;
    const RenderStats& st = kept.renderer()->stats();
    const bool sharpened = f >= 6 && st.rasterizations > rasters;
    if (f >= 6 && rasters && !sharpened && keptAfter == 0)
      keptBefore = std::max(keptBefore, st.still);
    if (f > 6 && sharpened) keptAfter = 1;
    rasters = st.rasterizations;
  }
  EXPECT_GT(keptBefore, 1u) << "the layer kept the still frame before its art was made sharp";
  EXPECT_EQ(keptAfter, 1u) << "the caption was made sharp while it held still";
  EXPECT_EQ(kept.renderer()->stats().still, 16u) << "kept anew";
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
