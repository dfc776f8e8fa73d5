/*
 * Runs the guide's on/off icon with two handlers that take turns. A press takes its own handler
 * off, jumps to the other look, slides the guide and plays the switch state through its change.
 * The frame actions then arm the button of the look now shown, and the off look also cuts the
 * guide's speech.
 */
#include "guide/guide_switch.h"

#include "guide/guide_player.h"
#include "guide/names.h"

namespace rg {

namespace name = names::guide;

GuideSwitch::GuideSwitch(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  off_ = Handler(
      [this](Event&) {
        // Frame 1 adds this handler again on the way back, so it comes off here and is armed once.
        offDown(&clip_, name::kSwitchOnButton, off_);
        clip_.gotoAndPlay(2);
        slideGuide(kAwayX);
        if (auto sw = state()) sw->gotoAndPlay(kSwitchingOff);
      },
      guard);
  on_ = Handler(
      [this](Event&) {
        offDown(&clip_, name::kSwitchOffButton, on_);
        clip_.gotoAndPlay(1);
        slideGuide(kShownX);
        if (auto sw = state()) sw->gotoAndPlay(kSwitchingOn);
      },
      guard);
  clip.setAction(1, [this] { onLook(); });
  clip.setAction(2, [this] { offLookShown(); });
}

// Frames 2 to 38 count as off; 1 and 39 onward count as on, so a state still playing its way back
// on already has the on look.
bool GuideSwitch::offLook(const Clip& state) {
  const int f = state.currentFrame();
  return f >= kSwitchingOff && f < kSwitchingOn;
}

std::shared_ptr<Clip> GuideSwitch::state() const {
  return Services::clipOf(services_.stage(), name::kSwitchState);
}

void GuideSwitch::onLook() {
  const bool first = !entered_;
  entered_ = true;
  auto sw = state();
  if (first && sw && offLook(*sw)) {
    // Entered while switched off: the off look, and the guide stays where the drawing keeps it.
    clip_.gotoAndStop(2);
    return;
  }
  clip_.stop();
  if (!sw || sw->currentFrame() == 1) slideGuide(kShownX);
  onDown(&clip_, name::kSwitchOnButton, off_);
}

void GuideSwitch::offLookShown() {
  if (GuidePlayer* guide = GuidePlayer::of(Services::el(clip_.parent(), name::kGuide).get())) {
    guide->silence();
  }
  clip_.stop();
  onDown(&clip_, name::kSwitchOffButton, on_);
}

void GuideSwitch::slideGuide(double x) {
  auto guide = Services::el(clip_.parent(), name::kGuide);
  if (!guide) return;
  TweenSpec t;
  t.duration = 1;
  t.set(Prop::X, x);
  services_.rt.tweens().to(guide, std::move(t));
}

void bindSwitchState(Clip& clip) {
  Clip* self = &clip;
  clip.setAction(1, [self] { self->stop(); });
  clip.setAction(name::kSwitchedOff, [self] { self->stop(); });
}

}  // namespace rg
