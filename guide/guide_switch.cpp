/*
 * Keeps the icon's look, the guide's position and the main stage's state clip in step. A touch
 * handler unhooks itself, sends the icon to its other frame, starts a one-second slide and plays
 * the matching switching stretch of the state clip. The action of the icon's new frame then stops
 * the icon and arms the opposite handler, so one button listens at a time.
 */
#include "guide/guide_switch.h"

#include "guide/bazo.h"

namespace rg {

Ikona::Ikona(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  off_ = Handler(
      [this](Event&) {
        offDown(&clip_, "bazoon", off_);
        clip_.gotoAndPlay(2);
        slideGuide(kAwayX);
        if (auto sw = bazokontrol()) sw->gotoAndPlay(kSwitchingOff);
      },
      guard);
  on_ = Handler(
      [this](Event&) {
        offDown(&clip_, "bazooff", on_);
        clip_.gotoAndPlay(1);
        slideGuide(kShownX);
        if (auto sw = bazokontrol()) sw->gotoAndPlay(kSwitchingOn);
      },
      guard);
  clip.setAction(1, [this] { onLook(); });
  clip.setAction(2, [this] { offLookShown(); });
}

bool Ikona::offLook(const Clip& bazokontrol) {
  const int f = bazokontrol.currentFrame();
  // The range is half open: frames 2 to 38 count as off, frame 1 and those from 39 as on.
  return f >= kSwitchingOff && f < kSwitchingOn;
}

std::shared_ptr<Clip> Ikona::bazokontrol() const {
  return Services::clipOf(services_.stage(), "bazokontrol");
}

void Ikona::onLook() {
  const bool first = !entered_;
  entered_ = true;
  auto sw = bazokontrol();
  // Only the first entry may be turned to the off look. On a later one the touch sends the icon
  // here before it moves the state clip, which may still stand on an off frame.
  if (first && sw && offLook(*sw)) {
    // Entered while switched off: the off look, and the guide stays where the drawing keeps it.
    clip_.gotoAndStop(2);
    return;
  }
  clip_.stop();
  if (!sw || sw->currentFrame() == 1) slideGuide(kShownX);
  onDown(&clip_, "bazoon", off_);
}

void Ikona::offLookShown() {
  if (Bazo* guide = Bazo::of(Services::el(clip_.parent(), "bazo").get())) guide->silence();
  clip_.stop();
  onDown(&clip_, "bazooff", on_);
}

void Ikona::slideGuide(double x) {
  auto guide = Services::el(clip_.parent(), "bazo");
  if (!guide) return;
  TweenSpec t;
  t.duration = 1;
  t.set(Prop::X, x);
  services_.rt.tweens().to(guide, std::move(t));
}

void bindSwitchState(Clip& clip) {
  Clip* self = &clip;
  clip.setAction(1, [self] { self->stop(); });
  clip.setAction("wylaczony", [self] { self->stop(); });
}

}  // namespace rg
