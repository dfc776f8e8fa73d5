#pragma once

#include <array>
#include <memory>

#include "app/stage_access.h"
#include "engine/services.h"

namespace rg {

// The puzzle screen `puzlasrednie`: frame 1 the ten thumbnails, frames 2 to 11 one board each
// (instance `puzzle`), frame 12 its own advertisement break, which ends on the thumbnails.
class PuzzleScreen : public Behaviour, public BreakHost {
 public:
  static constexpr int kPicker = 1;
  static constexpr int kBreak = 12;

  PuzzleScreen(Services& services, StageAccess& stage, Clip& clip);

  // The break's end (the ad closed or left, or the time-out's last frame): back to the picker.
  void breakOver() override;

 private:
  void showPicker();
  void showBoard();
  void startBreak();
  // The back and forward buttons: leave the open board for the break.
  void leaveBoard();

  Services& s_;
  StageAccess& stage_;
  Clip& clip_;
  std::unique_ptr<BreakSession> break_;
  std::array<Handler, 10> openBoard_;
  Handler back_, forward_;
};

void bindPuzzleScreen(Services& services, StageAccess& stage);

}  // namespace rg
