// The boards as the child meets them: what each board holds when it opens, how a piece grows
// under the finger and follows it, and what the last piece brings.
#include "tests/puzzles/puzzle_fixture.h"

namespace rg::testing {
namespace {

TEST(PuzzleBoards, EachOpensWithItsPiecesInTheTrayAndOnePictureInThirteenViews) {
  PuzzleApp a;
  EXPECT_EQ(a.diagnostics(), "");
  a.openBoard(1);
  for (const BoardRow& row : kBoards) {
    SCOPED_TRACE(row.board);
    a.screen()->gotoAndPlay(int(&row - kBoards.data()) + 2);
    auto board = a.board();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->symbol()->name, row.board);
    EXPECT_DOUBLE_EQ(Services::el(a.screen().get(), "btnforward")->y(), row.forwardWaits);
    EXPECT_LT(Services::el(board.get(), "obrazekpuzzla")->alpha(), 1);  // faint until complete
    EXPECT_EQ(Services::clipOf(board.get(), "nagroda")->currentFrame(), 1);
    const Symbol* picture = nullptr;
    for (std::size_t v = 0; v <= kPieces.size(); ++v) {
      const std::string name = numbered("mybitmap", v);
      auto holder = v == 0 ? Services::el(board.get(), "obrazekpuzzla")
                           : Services::el(a.piece(v - 1).get(), "obrazekpuzzla");
      ASSERT_TRUE(holder);
      auto view = holder->find(name);
      ASSERT_TRUE(view) << name;
      ASSERT_EQ(view->kind(), DisplayObject::Kind::Picture);
      EXPECT_EQ(view->symbol()->name, row.picture);
      if (!picture) picture = view->symbol();
      EXPECT_EQ(view->symbol(), picture) << "every view shows the one drawing";
    }
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
      SCOPED_TRACE(kPieces[i].piece);
      auto p = a.piece(i);
      ASSERT_TRUE(p);
      EXPECT_DOUBLE_EQ(p->x(), kPieces[i].slot.x);
      EXPECT_DOUBLE_EQ(p->y(), kPieces[i].slot.y);
      EXPECT_DOUBLE_EQ(p->scaleX(), kTrayScale);
      EXPECT_DOUBLE_EQ(p->scaleY(), kTrayScale);
      EXPECT_EQ(p->currentFrame(), 1);
      EXPECT_FALSE(p->isPlaying());
      auto view = Services::el(p.get(), "obrazekpuzzla");
      auto shape = Services::el(p.get(), "ksztalt");
      ASSERT_TRUE(view && shape);
      EXPECT_EQ(view->mask(), shape) << "the piece's shape masks its view";
      EXPECT_TRUE(Services::el(p.get(), "kolajder"));
      EXPECT_TRUE(Services::el(board.get(), kPieces[i].target));
    }
  }
}

TEST(PuzzleBoards, AFingerOnALoosePieceStaysOnItsPartOfThePictureWhileItGrows) {
  PuzzleApp a;
  a.openBoard(3);
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    SCOPED_TRACE(kPieces[i].piece);
    const Rect box = Services::el(a.piece(i).get(), "ksztalt")->stageBounds();
    int tried = 0;
    for (int gy = 0; gy <= 8; ++gy) {
      for (int gx = 0; gx <= 8; ++gx) {
        const Point p{box.x0 + box.width() * gx / 8, box.y0 + box.height() * gy / 8};
        if (!a.touches(p, i)) continue;
        ++tried;
        a.rt().pointerDown(p);
        for (int t = 1; t <= 8; ++t) {
          a.ticks(1);
          ASSERT_TRUE(a.touches(p, i)) << "finger at " << p.x << "," << p.y << " tick " << t;
        }
        auto piece = a.piece(i);
        EXPECT_DOUBLE_EQ(piece->scaleX(), 1);
        // Where the finger rests, the piece has gone to its pick-up point.
        EXPECT_NEAR(piece->x(), kPieces[i].pickUp.x, 1e-9);
        EXPECT_NEAR(piece->y(), kPieces[i].pickUp.y, 1e-9);
        a.rt().pointerUp(p);  // a wrong drop: back to the tray
        a.ticks(25);
        ASSERT_DOUBLE_EQ(piece->x(), kPieces[i].slot.x);
        ASSERT_DOUBLE_EQ(piece->scaleX(), kTrayScale);
      }
    }
    EXPECT_GT(tried, 15);
  }
}

TEST(PuzzleBoards, AHeldPieceFollowsThePointerFromThePickUpOn) {
  PuzzleApp a;
  a.openBoard(2);
  const std::size_t b3 = 6;
  auto piece = a.piece(b3);
  const Point from = a.cellOnStage(b3);
  a.rt().pointerDown(from);
  a.ticks(2);
  // A move while it grows is followed from the next frame on...
  a.rt().pointerMove({from.x + 90, from.y - 45});
  a.ticks(4);
  const double k = a.board()->scaleX();
  EXPECT_NEAR(piece->x(), kPieces[b3].pickUp.x + 90 / k, 1e-6);
  EXPECT_NEAR(piece->y(), kPieces[b3].pickUp.y - 45 / k, 1e-6);
  // ...and once grown, every move at once, keeping the offset.
  a.rt().pointerMove({from.x + 270, from.y + 9});
  EXPECT_NEAR(piece->x(), kPieces[b3].pickUp.x + 270 / k, 1e-6);
  EXPECT_NEAR(piece->y(), kPieces[b3].pickUp.y + 9 / k, 1e-6);
  EXPECT_TRUE(a.touches({from.x + 270, from.y + 9}, b3));
  // It is above everything else on the board.
  EXPECT_EQ(a.board()->children().back(), piece);
}

TEST(PuzzleBoards, TheLastSnapRevealsTheWholePictureAndStartsTheReward) {
  PuzzleApp a;
  a.openBoard(4);
  for (std::size_t i = 0; i + 1 < kPieces.size(); ++i) {
    a.drag(i);
    a.ticks(8);
  }
  EXPECT_FALSE(a.logic()->complete());
  auto board = a.board();
  auto whole = Services::el(board.get(), "obrazekpuzzla");
  a.log();
  a.drag(kPieces.size() - 1);
  a.ticks(5);
  EXPECT_FALSE(a.logic()->complete()) << "not before the last snap's tween ends";
  a.ticks(1);
  EXPECT_TRUE(a.logic()->complete());
  EXPECT_EQ(Services::clipOf(board.get(), "nagroda")->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(Services::el(a.screen().get(), "btnforward")->y(), 1295);
  // Every piece went below the whole picture, in the table's order (the last one lowest).
  const int picture = board->indexOf(whole.get());
  for (std::size_t i = 0; i < kPieces.size(); ++i) {
    EXPECT_LT(board->indexOf(a.piece(i).get()), picture);
    EXPECT_EQ(board->indexOf(a.piece(i).get()), int(kPieces.size() - 1 - i));
  }
  a.ticks(60);
  for (std::size_t i = 0; i < kPieces.size(); ++i) EXPECT_DOUBLE_EQ(a.piece(i)->alpha(), 0);
  EXPECT_DOUBLE_EQ(Services::el(board.get(), "ramka")->alpha(), 0);
  EXPECT_DOUBLE_EQ(whole->alpha(), 1);
  EXPECT_TRUE(whole->color().identity()) << "full brightness";
  const std::string log = a.log();
  EXPECT_NE(log.find("play sound/straz.mp3"), std::string::npos) << log;
  EXPECT_EQ(log.find("play sound/zle.mp3"), std::string::npos) << log;
}

// The picker's star burst flies over the thumbnails without taking their touches: wherever a
// star is, a finger there reaches what lies under it.
TEST(PuzzleBoards, TheFlyingStarsTakeNoTouch) {
  PuzzleApp a;
  a.stage().gotoAndStop(3);
  a.ticks(60);  // the stars are out, falling over the top row
  auto burst = Services::el(a.screen().get(), "gwiazdeczki");
  ASSERT_TRUE(burst);
  int over = 0;
  for (const auto& star : burst->children()) {
    const Point p = star->stageBounds().centre();
    for (DisplayObject* at = a.rt().targetAt(p); at; at = at->parent()) {
      EXPECT_NE(at, star.get()) << star->name << " took the touch";
    }
    DisplayObject* t = a.rt().targetAt(p);
    over += t && t->name.rfind("thumb", 0) == 0;
  }
  EXPECT_GT(over, 0) << "no star flew over a thumbnail";
}

}  // namespace
}  // namespace rg::testing
