#pragma once

#include "engine/services.h"

namespace rg {

// The guide switch `ikonabazoa`: frame 1 shows the on look with its button `bazoon`, frame 2 the
// off look with `bazooff`. The state itself is the main stage's `bazokontrol`, which the line
// gate reads: frame 1 on; played from 2 switching off, resting off at "wylaczony"; played from 39
// switching on, ending at rest on frame 1.
//
// The state belongs to the run, not to the visit: the main stage keeps `bazokontrol` while other
// screens are shown, and a garage entered with the guide switched off shows the off look with
// the guide away, so the icon and the gate always agree.
class GuideSwitch : public Behaviour {
 public:
  static constexpr double kShownX = 650;
  static constexpr double kAwayX = -233;
  static constexpr int kSwitchingOff = 2;
  static constexpr int kSwitchingOn = 39;

  GuideSwitch(Services& services, Clip& clip);

  // The look that `bazokontrol` calls for: off while it rests off or is switching off.
  static bool offLook(const Clip& state);

 private:
  void onLook();
  void offLookShown();
  void slideGuide(double x);
  std::shared_ptr<Clip> state() const;

  Services& services_;
  Clip& clip_;
  bool entered_ = false;
  Handler off_, on_;
};

// `bazokontrol`: rests on frame 1 and on its off frame; plays through its switching stretches.
void bindSwitchState(Clip& clip);

}  // namespace rg
