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
  // drives in.
  void driveOff(int next);
  void bringIn(int vehicle);
  void playTeaser(int teaser);

  // The garage's operations as the main stage's child `samochody`, for the parts that call them.
  static GarageScreen* of(Clip* stage);

 private:
  void start();
  void playDeparture();
  int shown() const;  // the holder's frame: 1, 2 or 3
  std::shared_ptr<DisplayObject> body() const;
  void wheels(bool turning) const;

  Services& services_;
  Clip& clip_;
  std::array<Sound, kVehicles> arrivalSounds_, idleSounds_, departureSounds_;
  std::shared_ptr<Channel> arrivalChannel_, idleChannel_, departureChannel_;  // none at first
  std::array<Handler, kVehicles> driveOff_;
  std::array<Handler, kTeasers> playTeaser_;
};

}  // namespace rg
