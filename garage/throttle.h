#pragma once

#include <memory>

#include "engine/particle_emitter.h"
#include "engine/services.h"

namespace rg {

// The fire engine's throttle and exhaust, `sterling_dym`. Thin grey smoke rises from the stack
// from the moment the fire engine is shown. Pressing the throttle `btn` revs the engine up: the
// garage's idle stops, thick dark smoke blows, and 0.95 s later the high-revs loop starts.
// Lifting the finger, wherever it is by then, revs it down: thin smoke again, and 0.9 s later
// the garage's idle comes back, unless a vehicle button was pressed in between. A new press
// cancels an idle still waiting to come back. One rev sound plays at a time.
class Throttle : public Behaviour {
 public:
  static constexpr double kRevUp = 0.95;           // until the high revs
  static constexpr double kRevDown = 0.9;          // until the idle again
  static constexpr double kThin = 5, kThick = 14;  // particles a second
  static constexpr int kHighRevLoops = 999;

  Throttle(Services& services, Clip& clip);

  void press();
  void release();  // the finger goes up anywhere after a press
  void startHighRevs();
  void idleAgain();                    // the garage's idle comes back
  bool held() const { return held_; }  // pressed, and not yet released

 private:
  void start();
  void wait(double seconds, void (Throttle::*then)());
  void rev(const Sound& sound);

  Services& services_;
  Clip& clip_;
  std::shared_ptr<ParticleEmitter> thinSmoke_, thickSmoke_;
  Sound revUpSound_, revDownSound_, highRevsSound_;
  std::shared_ptr<Channel> revChannel_, highRevsChannel_;  // none at first
  // The channel whose volume tween is the wait for the idle to come back: held, so that the wait
  // outlives its sound, and known, so that a new press can cancel it.
  std::shared_ptr<Channel> waiting_;
  unsigned pressesAtRelease_ = 0;  // the garage's vehicle presses when the throttle was released
  Handler pressed_, released_;
  bool held_ = false;
};

}  // namespace rg
