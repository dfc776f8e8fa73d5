// Every name the puzzle screen's logic relies on exists in the shipped assets: the picker, all
// ten boards and their pieces, the four rewards with their switch, the star burst and the break.
#include "puzzles/piece_layout.h"
#include "puzzles/puzzles.h"
#include "tests/app/name_check.h"

namespace rg::test {
namespace {

constexpr int kPuzzles = 3;  // the main stage's frame of the puzzle screen

TEST(PuzzleNames, EveryScreenAndBoardFindsWhatItsLogicNames) {
  NameCheck check([](Shell& shell, StageAccess& stage) { bindPuzzles(shell, stage); });
  check.show(kPuzzles, 30);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(
        check.touch("puzlasrednie.thumb" + std::string(n < 10 ? "0" : "") + std::to_string(n)));
    check.ticks(2);
    // Every piece picked up and let go (a wrong drop), then picked up again, put on its place
    // and let go there: its snap.
    for (const PieceRow& piece : kPieces) {
      const std::string path = std::string("puzlasrednie.puzzle.") + piece.piece;
      auto p = check.stage().find(path);
      ASSERT_TRUE(p) << path;
      auto view = p->find("obrazekpuzzla");
      ASSERT_TRUE(view && !view->children().empty());
      const Point at = Services::el(p.get(), "kolajder")->stageBounds().centre();
      check.rt().pointerDownOn(*view->children().front(), at);
      check.ticks(8);
      check.rt().pointerUpOn(*view->children().front(), at);
      check.ticks(30);
      check.rt().pointerDownOn(*view->children().front(), at);
      check.ticks(8);
      p->setX(0), p->setY(0);
      p->setScale(1);
      check.rt().pointerUpOn(*view->children().front(), at);
      check.ticks(8);
    }
    EXPECT_EQ(check.stage().find("puzlasrednie.puzzle.nagroda")->asClip()->currentFrame(), 2);
    EXPECT_TRUE(check.touch("puzlasrednie.puzzle.nagroda.btnswitch"));
    EXPECT_TRUE(check.touch("puzlasrednie.puzzle.nagroda.btnswitch"));
    check.ticks(30);
    check.ads().finishLoad();
    EXPECT_TRUE(check.touch(n % 2 ? "puzlasrednie.btnforward" : "puzlasrednie.btnback"));
    check.ticks(2);
    check.ads().close();
    ASSERT_EQ(check.stage().find("puzlasrednie")->asClip()->currentFrame(), 1);
  }
  // A break that times out, back to the thumbnails.
  ASSERT_TRUE(check.touch("puzlasrednie.thumb01"));
  EXPECT_TRUE(check.touch("puzlasrednie.btnback"));
  check.ticks(1980);
  EXPECT_EQ(check.stage().find("puzlasrednie")->asClip()->currentFrame(), 1);
  EXPECT_EQ(check.problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rg::test
