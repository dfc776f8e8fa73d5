#pragma once

#include "app/stage_access.h"
#include "engine/services.h"

namespace rg {

// The coloring book's screen: the page picker on frame 1 and a page on frames 2, 4 and 9. While
// a page is open the main back button leads back to the picker instead of leaving the screen.
class Kolorowanki : public Behaviour {
 public:
  static constexpr int kPicker = 1;
  static constexpr int kFrames = 10;

  Kolorowanki(StageAccess& stage, Clip& clip);

 private:
  void picker();
  void open(int frame);
  void zmienpowrot();
  void powrotkolowanki();

  StageAccess& stage_;
  Clip& clip_;
  Handler k1_, k2_, k3_, powrotkolowanki_;
};

void bindKolorowanki(Services& services, StageAccess& stage);

}  // namespace rg
