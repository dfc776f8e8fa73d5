#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"
#include "puzzles/piece_layout.h"

namespace rg {

class Grip;

// One puzzle board (`puzzle01` to `puzzle10`): its picture shown whole and through the twelve
// pieces, which the child drags from the tray onto their places; a rustle while the pointer
// moves (also again after a trip to the background); the reward and the forward button once the
// last piece is in. One drop sound plays at a time.
class Board : public Behaviour {
 public:
  Board(Services& services, Clip& clip, const BoardRow& row);
  ~Board() override;

  // What the puzzle screen stops and detaches when it leaves the board.
  const std::shared_ptr<Channel>& rustleChannel() const { return rustleChannel_; }
  const Handler& checkMovement() const { return checkMovement_; }

  bool complete() const { return complete_; }

 private:
  // A piece's pick-up handler sits on its capture phase, so it answers the pointer downs aimed at
  // its picture view; a touch aimed at the piece itself reaches it through its target phase.
  struct Pair {
    Handler capture, self;
  };
  struct Piece {
    std::weak_ptr<Clip> clip;
    Pair startDragging;  // pick-up, on pointer down
    bool placed = false;
  };

  void start();
  void makeViews();
  Pair pair(std::function<void()> fn);
  void attach(std::size_t i, const Pair& h, EventType type);
  void detach(std::size_t i, const Pair& h, EventType type);
  void pickUp(std::size_t i);
  // The piece that the press picked up is let go: the drop test, where it is.
  void drop(std::size_t i);
  void snap(std::size_t i, Clip& p);
  void flyBack(std::size_t i, Clip& p);
  bool overlapsTarget(std::size_t i, const Clip& p) const;
  void answer(const Sound& sound);  // the drop's well-done or wrong sound
  void rustleAgain();               // the app is back in front
  void checkComplete();
  void movement();
  Point pointerOnBoard() const;

  Services& s_;
  Clip& clip_;
  const BoardRow& row_;
  // The board's picture: one drawing of the library, shown at its size by thirteen views that
  // place the same drawing, so its pixels are made once for each scale it is shown at.
  std::string picture_;
  std::array<std::weak_ptr<DisplayObject>, 13> views_;
  std::array<Piece, 12> pieces_;
  Sound rightSound_, wrongSound_, rustleSound_;
  std::shared_ptr<Channel> answerChannel_, rustleChannel_;
  // The pointer's place at the last two frames, written in turn: the rustle sounds while they
  // differ.
  bool secondSample_ = false;
  Point samples_[2];
  Handler checkMovement_, returned_;
  // On the stage's pointer up (capture): a pointer up drops the piece that its press picked up,
  // wherever it lifts, and only that one (none, for a press that picked up nothing).
  Handler letGo_;
  std::shared_ptr<Grip> grip_;
  int held_ = -1;
  bool complete_ = false;
};

void bindBoards(Services& services);

}  // namespace rg
