#pragma once

#include <array>

#include "app/stage_access.h"
#include "engine/services.h"

namespace rg {

// The coloring book's screen: the page picker on frame 1 and a page on frames 2, 4 and 9. While
// a page is open the main back button leads back to the picker instead of leaving the screen.
class ColoringBook : public Behaviour {
 public:
  static constexpr int kPicker = 1;
  static constexpr int kFrames = 10;

  ColoringBook(StageAccess& stage, Clip& clip);

 private:
  void picker();
  void open(int frame);
  void backToPicker();

  StageAccess& stage_;
  Clip& clip_;
  std::array<Handler, 3> openPage_;
  Handler backToPicker_;
};

void bindColoringBook(Services& services, StageAccess& stage);

}  // namespace rg
