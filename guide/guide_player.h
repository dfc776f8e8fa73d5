#pragma once

#include <memory>
#include <string>

#include "engine/services.h"

namespace rg {

// The guide clip `bazo` (class `bazo_types`): the voice-line player and the vehicles' topics.
// Every line is asked for in one way, by sending the clip that holds it (this one, or its child
// `ogolne` for the general lines) to the line's label; the line's frame then decides, through
// the gate, whether it is heard. Touches on `bazobat` walk the topics' chains one line a touch.
class GuidePlayer : public Behaviour {
 public:
  GuidePlayer(Services& services, Clip& clip);

  // The gate's two tests: the switch on the main stage shows "on", and the mouth is at rest.
  bool switchedOn() const;
  bool mouthAtRest() const;
  // Loads the line's sound and, if the gate lets it, plays it with the mouth talking.
  void speak(const std::string& id);
  // Who answers a touch on the guide: `ogolne` (handed over) or the guide clip (taken back).
  void handOver();
  void takeBack();
  bool handedOver() const;
  // The attention glow stops for good (until the next visit).
  void stopGlow();
  // The switch sends the guide away: the line being spoken is cut and the mouth closes.
  void silence();

  static GuidePlayer* of(DisplayObject* guide);

 private:
  void start();
  void speakTopic(const std::string& id);
  // A line's channel that no longer plays leaves the mouth talking only if it ended without its
  // sound-complete event (cut by the mixer or a stop of every sound): close it then.
  void watchMouth();
  std::shared_ptr<Clip> part(const char* name) const { return Services::clipOf(&clip_, name); }

  Services& services_;
  Clip& clip_;
  std::shared_ptr<Channel> lineChannel_;  // the line playing now or played last; none at first
  Handler nextLine_, stopGlow_, lineEnded_, watchMouth_;
};

// The mouth `usta`: frame 1 at rest; from "mowi" (2) talking, looping back at "znowu"; from
// "zamyka" (59) back to rest, ending on frame 1.
void bindMouth(Clip& clip);

}  // namespace rg
