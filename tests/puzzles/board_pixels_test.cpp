// Pixels where pixels are the point: what a piece shows, what a finished board shows, and how
// often a board's picture is rasterized.
#include "platform/render/offscreen_renderer.h"
#include "tests/puzzles/puzzle_fixture.h"

namespace rg::testing {
namespace {

constexpr int kW = 1024, kH = 768;
constexpr double kPixelsPerUnit = kW / 2048.0;

struct Rgb {
  int r, g, b;
};
Rgb rgbAt(const Image& img, int x, int y) {
  const std::uint32_t p = img.at(x, y);
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}
bool near(Rgb a, Rgb b, int tol) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class PuzzlePixels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app_ = std::make_unique<PuzzleApp>(); }
  static void TearDownTestSuite() {
    gpu_.reset();
    app_.reset();
  }
  void SetUp() override {
    if (!gpu_) gpu_ = std::make_unique<OffscreenRenderer>(app_->store());
    ASSERT_TRUE(gpu_->ok()) << gpu_->error();
  }
  Image shot() {
    Image img;
    std::string error;
    EXPECT_TRUE(gpu_->render(*app_->rt().root(), 2048, 1536, kW, kH, img, error)) << error;
    return img;
  }
  std::uint64_t rasterizations() { return gpu_->renderer()->stats().rasterizations; }
  // Pixel box of a stage rectangle, shrunk by `inset` pixels.
  static SDL_Rect pixels(const Rect& r, int inset) {
    const int x0 = int(std::ceil(r.x0 * kPixelsPerUnit)) + inset;
    const int y0 = int(std::ceil(r.y0 * kPixelsPerUnit)) + inset;
    const int x1 = int(std::floor(r.x1 * kPixelsPerUnit)) - inset;
    const int y1 = int(std::floor(r.y1 * kPixelsPerUnit)) - inset;
    return {std::max(0, x0), std::max(0, y0), std::min(kW, x1) - std::max(0, x0),
            std::min(kH, y1) - std::max(0, y0)};
  }

  static std::unique_ptr<PuzzleApp> app_;
  static std::unique_ptr<OffscreenRenderer> gpu_;
};
std::unique_ptr<PuzzleApp> PuzzlePixels::app_;
std::unique_ptr<OffscreenRenderer> PuzzlePixels::gpu_;

TEST_F(PuzzlePixels, APieceShowsItsOwnPartOfThePictureAndNothingElse) {
  PuzzleApp& a = *app_;
  a.openBoard(5);
  auto board = a.board();
  // A plain backdrop round the piece: no faint picture, no guide.
  Services::el(board.get(), "obrazekpuzzla")->setAlpha(0);
  Services::el(board.get(), "ramka")->setAlpha(0);
  for (std::size_t i : {std::size_t(1), std::size_t(5), std::size_t(10)}) {  // a2, b2, c3
    SCOPED_TRACE(kPieces[i].piece);
    auto piece = a.piece(i);
    piece->setX(0);
    piece->setY(0);
    piece->setScale(1);
    Services::el(piece.get(), "krawedz")->setAlpha(0);
    auto view = Services::el(piece.get(), "obrazekpuzzla");
    auto shape = std::static_pointer_cast<Picture>(Services::el(piece.get(), "ksztalt"));
    const Image masked = shot();
    view->mask().reset();
    const Image whole = shot();
    piece->setAlpha(0);
    const Image without = shot();
    view->setMask(shape);
    piece->setAlpha(1);

    const Affine toShape = shape->worldMatrix().inverse();
    auto inShape = [&](double px, double py) {
      return shape->ownHit(toShape.apply(Point{px / kPixelsPerUnit, py / kPixelsPerUnit}));
    };
    const SDL_Rect box = pixels(shape->stageBounds(), 0);
    int inside = 0, outside = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
      for (int x = box.x; x < box.x + box.w; ++x) {
        // Clear of the antialiased edge: all of a 7 px square on one side of it.
        int in = 0;
        for (int dy = -3; dy <= 3; dy += 3) {
          for (int dx = -3; dx <= 3; dx += 3) in += inShape(x + 0.5 + dx, y + 0.5 + dy);
        }
        if (in == 9) {
          ++inside;
          ASSERT_TRUE(near(rgbAt(masked, x, y), rgbAt(whole, x, y), 3)) << x << "," << y;
        } else if (in == 0) {
          ++outside;
          ASSERT_TRUE(near(rgbAt(masked, x, y), rgbAt(without, x, y), 3)) << x << "," << y;
        }
      }
    }
    EXPECT_GT(inside, 20000);
    EXPECT_GT(outside, 2000);
    piece->setX(kPieces[i].slot.x);
    piece->setY(kPieces[i].slot.y);
    piece->setScale(kTrayScale);
  }
}

TEST_F(PuzzlePixels, ACompletedBoardShowsTheWholePictureAtFullBrightness) {
  PuzzleApp& a = *app_;
  a.openBoard(6);
  auto board = a.board();
  const Rect area = Services::el(board.get(), "obrazekpuzzla")->stageBounds();
  // The same picture, plain, on top of everything: what the finished board must look like.
  auto reference = a.rt().make(kBoards[5].picture);
  ASSERT_TRUE(reference);
  board->addChild(reference);
  const Image plain = shot();
  board->removeChild(reference.get());

  auto differing = [&](const Image& img) {
    const SDL_Rect box = pixels(area, 3);
    int n = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
      for (int x = box.x; x < box.x + box.w; ++x)
        n += !near(rgbAt(img, x, y), rgbAt(plain, x, y), 4);
    }
    return n;
  };
  EXPECT_GT(differing(shot()), 100000) << "before, the picture is faint";
  a.completeBoard();
  ASSERT_TRUE(a.logic()->complete());
  // The lights off, and the stars fallen away.
  auto lights = Services::el(board.get(), "nagroda.btnswitch");
  a.rt().pointerDownOn(*lights, lights->stageBounds().centre());
  a.ticks(6 * 60);
  EXPECT_EQ(differing(shot()), 0);
}

TEST_F(PuzzlePixels, ThePictureIsRasterizedOncePerScaleForAllThirteenViews) {
  PuzzleApp& a = *app_;
  a.openBoard(7);
  const std::string svg = "art/puzzles/obrazek07.svg";
  shot();
  // The faint whole picture at the board's scale, and the twelve pieces in the tray at 0.38.
  EXPECT_EQ(gpu_->renderer()->textures().count(svg), 2u);
  const std::uint64_t before = rasterizations();
  shot();
  EXPECT_EQ(rasterizations(), before) << "a steady frame rasterizes nothing";
  // On their places the twelve pieces show the picture at the whole picture's scale: the
  // thirteen views share its one texture.
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    auto p = a.piece(i);
    p->setX(0);
    p->setY(0);
    p->setScale(1);
  }
  shot();
  EXPECT_EQ(gpu_->renderer()->textures().count(svg), 2u) << "no new texture of the picture";

  // A board whose thirteen views all show at one scale from its first frame (its pieces' other
  // drawings are cached from the board before): one rasterization in all.
  a.openBoard(8);
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    auto p = a.piece(i);
    p->setX(0);
    p->setY(0);
    p->setScale(1);
  }
  const std::uint64_t fresh = rasterizations();
  shot();
  EXPECT_EQ(gpu_->renderer()->textures().count("art/puzzles/obrazek08.svg"), 1u);
  EXPECT_EQ(rasterizations() - fresh, 1u) << "thirteen views, one rasterization";
}

TEST_F(PuzzlePixels, EveryPictureIsPaintedEdgeToEdge) {
  // A gap would show the pieces and the paper through the finished picture. Drawn alone, once
  // over white and once over black, an opaque picture looks the same to its last pixel. Each is
  // a picture of its own, exact at once (as screenshots are), whatever earlier tests cached.
  gpu_->renderer()->textures().setSettleFrames(0);
  for (const BoardRow& row : kBoards) {
    SCOPED_TRACE(row.picture);
    auto picture = app_->rt().make(row.picture);
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->ownBounds().width(), kPictureWidth);
    EXPECT_DOUBLE_EQ(picture->ownBounds().height(), kPictureHeight);
    Image over[2];
    for (int k = 0; k < 2; ++k) {
      gpu_->stageColor = k ? 0x000000 : 0xffffff;
      std::string error;
      ASSERT_TRUE(gpu_->render(*picture, kPictureWidth, kPictureHeight, 411, 308, over[k], error))
          << error;
    }
    gpu_->stageColor = 0xffffff;
    int gaps = 0;
    for (int y = 0; y < 308; ++y) {
      for (int x = 0; x < 411; ++x) gaps += !near(rgbAt(over[0], x, y), rgbAt(over[1], x, y), 2);
    }
    EXPECT_EQ(gaps, 0);
  }
  gpu_->renderer()->textures().setSettleFrames(TextureCache::kSettle);
}

}  // namespace
}  // namespace rg::testing
