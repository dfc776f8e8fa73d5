#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "desktop/app.h"
#include "platform/art/art_shapes.h"
#include "platform/sound/headless_sound.h"
#include "puzzles/board.h"
#include "puzzles/piece_layout.h"

namespace rg::testing {

// "thumb07", "mybitmap12": a name with a number of two digits.
inline std::string numbered(const std::string& stem, std::size_t n) {
  return stem + (n < 10 ? "0" : "") + std::to_string(n);
}

// The whole app over the shipped assets, headless, driven by calls instead of a script: the
// puzzle screen is reached as a child reaches it, and pieces are touched where they are drawn.
class PuzzleApp {
 public:
  PuzzleApp() : store_(std::make_shared<SvgStore>(RG_ASSETS_DIR)), shapes_(store_) {
    App::Options options;
    options.assetsDir = RG_ASSETS_DIR;
    app_ = std::make_unique<App>(options, sound_, &shapes_, trace_, diagnostics_);
    app_->launch();
  }

  Runtime& rt() { return app_->runtime(); }
  const std::shared_ptr<SvgStore>& store() const { return store_; }
  std::string diagnostics() const { return diagnostics_.str(); }
  // The trace since the last call.
  std::string log() {
    std::string s = out_.str();
    out_.str("");
    return s;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) app_->tick();
  }

  Clip& stage() { return *rt().root(); }
  std::shared_ptr<Clip> screen() { return Services::clipOf(&stage(), "puzlasrednie"); }
  std::shared_ptr<Clip> board() { return Services::clipOf(screen().get(), "puzzle"); }
  Board* logic() { return board() ? board()->behaviour<Board>() : nullptr; }
  std::shared_ptr<Clip> piece(std::size_t i) {
    return Services::clipOf(board().get(), kPieces[i].piece);
  }

  // The puzzles from the menu, then board n (1 to 10) from its thumbnail. (From an open board
  // it goes straight back to the thumbnails, without the break.)
  void openBoard(int n) {
    if (stage().currentFrame() != 3) stage().gotoAndStop(3);
    if (screen()->currentFrame() != 1) screen()->gotoAndPlay(1);
    auto thumb = Services::el(screen().get(), numbered("thumb", std::size_t(n)));
    ASSERT_TRUE(thumb) << n;
    rt().pointerDownOn(*thumb, thumb->stageBounds().centre());
    rt().pointerUpOn(*thumb, thumb->stageBounds().centre());
    ASSERT_TRUE(board()) << "board " << n;
  }

  // Where a piece's own part of the picture is now: the middle of its cell, on the stage.
  Point cellOnStage(std::size_t i) {
    return Services::el(piece(i).get(), "kolajder")->stageBounds().centre();
  }
  // Board units to stage units, as vectors.
  Point boardToStage(Point v) {
    const Affine m = board()->worldMatrix();
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
  }
  // Does a touch at this stage point land on the piece (or on one of its children)?
  bool touches(Point p, std::size_t i) {
    auto want = piece(i);
    for (DisplayObject* at = rt().targetAt(p); at; at = at->parent()) {
      if (at == want.get()) return true;
    }
    return false;
  }

  // A child's drag: press where the piece's part of the picture lies, let it grow, move it so
  // that it comes to rest `off` board units from its place, and let go there.
  void drag(std::size_t i, Point off = {0, 0}, int steps = 10) {
    const Point from = cellOnStage(i);
    rt().pointerDown(from);
    ticks(8);
    const Point travel = boardToStage({off.x - kPieces[i].pickUp.x, off.y - kPieces[i].pickUp.y});
    Point at = from;
    for (int k = 1; k <= steps; ++k) {
      at = {from.x + travel.x * k / steps, from.y + travel.y * k / steps};
      rt().pointerMove(at);
      ticks(1);
    }
    rt().pointerUp(at);
  }
  void completeBoard() {
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
      drag(i);
      ticks(8);
    }
  }

 private:
  std::shared_ptr<SvgStore> store_;
  SvgArtShapes shapes_;
  HeadlessSound sound_;
  std::ostringstream out_, diagnostics_;
  Trace trace_{&out_};
  std::unique_ptr<App> app_;
};

}  // namespace rg::testing
