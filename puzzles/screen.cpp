/*
 * Moves the puzzle screen between its picker, its ten boards and its break, one frame each. A
 * thumbnail opens its board's frame, the back and forward buttons both lead to the break, and the
 * break's end returns to the picker. Each frame's action stops the clip and sets the buttons for
 * that state.
 */
#include "puzzles/screen.h"

#include "puzzles/board.h"
#include "puzzles/names.h"

namespace rg {

namespace name = names::puzzles;

namespace {

// Positions that show and hide the buttons, in stage units.
constexpr double kMainBackShown = 1351;
constexpr double kMainBackHidden = 2351;
constexpr double kBackHiddenPicker = -959;
constexpr double kBackShown = -59;
constexpr double kBackHiddenBreak = -1225;
constexpr double kForwardX = 1863;
constexpr double kForwardHidden = 1600;

}  // namespace

PuzzleScreen::PuzzleScreen(Services& services, StageAccess& stage, Clip& clip)
    : s_(services), stage_(stage), clip_(clip) {
  const auto guard = clip.guard();
  break_ = stage.puzzleBreak([this] { breakOver(); }, guard);
  for (std::size_t n = 0; n < openBoard_.size(); ++n) {
    // Index 0 opens frame 2 and index 9 frame 11, the last one before `kBreak`.
    openBoard_[n] = Handler([this, n](Event&) { clip_.gotoAndPlay(int(n) + 2); }, guard);
  }
  back_ = Handler([this](Event&) { leaveBoard(); }, guard);
  forward_ = Handler([this](Event&) { leaveBoard(); }, guard);
  clip.setAction(kPicker, [this] { showPicker(); });
  for (int f = kPicker + 1; f < kBreak; ++f) clip.setAction(f, [this] { showBoard(); });
  clip.setAction(kBreak, [this] { startBreak(); });
}

void PuzzleScreen::showPicker() {
  break_->prepare();
  clip_.stop();
  stage_.setBackButtonY(kMainBackShown);
  Services::place(&clip_, name::kBack, kBackHiddenPicker);
  Services::place(&clip_, name::kForward, kForwardX);
  Services::placeY(&clip_, name::kForward, kForwardHidden);
  for (std::size_t n = 0; n < openBoard_.size(); ++n) {
    onDown(&clip_, name::kThumbStem + std::string(n + 1 < 10 ? "0" : "") + std::to_string(n + 1),
           openBoard_[n]);
  }
  onDown(&clip_, name::kBack, back_);
  onDown(&clip_, name::kForward, forward_);
}

// The forward button is left alone here, since the board sets its height itself, at its start and
// when complete.
void PuzzleScreen::showBoard() {
  clip_.stop();
  stage_.setBackButtonY(kMainBackHidden);
  Services::place(&clip_, name::kBack, kBackShown);
}

void PuzzleScreen::startBreak() {
  clip_.stop();
  Services::place(&clip_, name::kBack, kBackHiddenBreak);
  stage_.fadeMusicOut();
  Services::placeY(&clip_, name::kForward, kForwardHidden);
  break_->begin(clip_);
}

void PuzzleScreen::leaveBoard() {
  if (auto board = Services::clipOf(&clip_, name::kBoard)) {
    if (Board* b = board->behaviour<Board>()) {
      // The channel is null until the board's first frame action has run.
      if (b->rustleChannel()) s_.rt.sound().stop(*b->rustleChannel());
      s_.rt.frames().off(EventType::EnterFrame, b->checkMovement());
    }
  }
  // The jump comes last because the board is reached as a child of the frame being left.
  clip_.gotoAndPlay(kBreak);
}

void PuzzleScreen::breakOver() {
  // An end reported while no break is active must not pull the child from an open board to the
  // picker.
  if (!break_->active()) return;
  break_->end();
  clip_.gotoAndPlay(kPicker);
}

void bindPuzzleScreen(Services& services, StageAccess& stage) {
  // Both references are kept for every later screen clip, so `services` and `stage` must outlive
  // the binding.
  services.rt.bind(name::kScreen, [&services, &stage](Clip& c) {
    c.setBehaviour(std::make_unique<PuzzleScreen>(services, stage, c));
  });
}

}  // namespace rg
