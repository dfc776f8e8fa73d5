#pragma once

#include <array>
#include <memory>

#include "engine/services.h"

namespace rg {

// The garage screen `samochody`: the vehicle holder `calosc` shows one of three vehicles, which
// drives in (1.1 s waiting, 2.6 s moving), parks with its engine idling, and drives off (3 s)
// when a vehicle button is touched, before the chosen one drives in. The vehicle shown is the
// holder's frame and nothing else. Seven buttons play the teasers of `zajawki`.
class Samochody : public Behaviour {
 public:
  static constexpr int kVehicles = 3;
  static constexpr int kTeasers = 7;
  static constexpr double kGuideX = 650;

  Samochody(Services& services, Clip& clip);

  // The operations of the drive cycle, named as the garage's developer named them.
  void wjazd();             // drive the holder's vehicle in
  void kolastop();          // parked: wheels stop, idle starts
  void dzwiekwjazd();       // the arrival sound
  void dzwiekidle();        // the idle loop, also brought back by the fire engine's throttle
  void dzwiekodjazdu();     // the idle fades out, the departure sound plays
  void stopujczanelidle();  // the idle stops at once, also for the fire engine's throttle
  void odjedz(int vehicle);
  void wjazd0(int vehicle);
  void zajawka(int teaser);  // teaser 4 to 10

  // The garage's operations as the main stage's child `samochody`, for the parts that call them.
  static Samochody* of(Clip* stage);

 private:
  void start();
  int shown() const;  // the holder's frame: 1, 2 or 3
  std::shared_ptr<DisplayObject> body() const;
  void wheels(bool turning) const;

  Services& services_;
  Clip& clip_;
  std::array<Sound, kVehicles> wjazdSnd_, idleSnd_, wyjazdSnd_;
  std::shared_ptr<Channel> channelWjazd_, channelIdle_, channelWyjazd_;  // none at first
  std::array<Handler, kVehicles> odjedz_;
  std::array<Handler, kTeasers> zajawka_;
};

}  // namespace rg
