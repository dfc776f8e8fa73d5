#pragma once

#include <array>
#include <memory>

#include "engine/services.h"

namespace rg {

// The garage screen `samochody`: the vehicle holder `calosc` shows one of three vehicles, which
// drives in (1.1 s waiting, 2.6 s moving), parks with its engine idling, and drives off (3 s)
// when a vehicle button is touched, before the chosen one drives in. The vehicle shown is the
// holder's frame and nothing else. Seven buttons play the teasers of `zajawki`.
class GarageScreen : public Behaviour {
 public:
  static constexpr int kVehicles = 3;
  static constexpr int kTeasers = 7;
  static constexpr int kFirstTeaser = 4;  // teasers are numbered as their buttons, 4 to 10
  static constexpr double kGuideX = 650;

  GarageScreen(Services& services, Clip& clip);

  // The drive cycle: the holder's vehicle drives in, its arrival sound plays as the guide has
  // faded in, and it parks: the wheels stop and the idle starts.
  void driveIn();
  void playArrival();
  void park();
  // The idle loop, also brought back by the fire engine's throttle; and stopped at once, also by
  // the throttle.
  void startIdle();
  void stopIdle();
  // The vehicle shown drives off, its idle fading and its departure sound playing; then `next`
  // drives in. While it already leaves, a press only changes which vehicle comes next: a fast
  // child's taps make one departure, not one over the other.
  void driveOff(int next);
  // How often a vehicle button was pressed: an idle asked for before a press must not come back
  // while the car leaves.
  unsigned vehiclePresses() const { return presses_; }
  void bringIn(int vehicle);
  void playTeaser(int teaser);

  // The garage's operations as the main stage's child `samochody`, for the parts that call them.
  static GarageScreen* of(Clip* stage);

 private:
  void start();
  void playDeparture();
  int shown() const;  // the holder's frame: 1, 2 or 3
  bool leaving() const;
  bool throttleHeld() const;  // the vehicle shown has a throttle, and a finger holds it
  std::shared_ptr<DisplayObject> body() const;
  void wheels(bool turning) const;

  Services& services_;
  Clip& clip_;
  std::array<Sound, kVehicles> arrivalSounds_, idleSounds_, departureSounds_;
  std::shared_ptr<Channel> arrivalChannel_, idleChannel_, departureChannel_;  // none at first
  std::array<Handler, kVehicles> driveOff_;
  std::array<Handler, kTeasers> playTeaser_;
  unsigned presses_ = 0;
  bool leaving_ = false;  // a drive-off runs, and then `next_` drives in
  int next_ = 1;
};

}  // namespace rg
