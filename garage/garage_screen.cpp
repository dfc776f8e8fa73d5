#include "garage/garage_screen.h"

#include <string>

#include "garage/names.h"
#include "garage/throttle.h"

namespace rg {

namespace name = names::garage;

namespace {

constexpr int kIdleLoops = 999;

// Where the body `samochod` stands in the holder: vehicles come in from the upper left and leave
// towards the lower right.
constexpr double kStartX = -1544, kStartY = -870;
constexpr double kParkX = 524, kParkY = 344;
constexpr double kOffX = 2500, kOffY = 1470;
constexpr double kWait = 1.1;    // the drive-in waits, while the guide fades in
constexpr double kArrive = 2.6;  // then moves to its place
constexpr double kLeave = 3;

// The mouth's return to rest, after the sounds were cut.
constexpr int kMouthClosing = 59;
// The first frames of the seven teasers of `zajawki`, for buttons btn04 to btn10.
constexpr int kTeaserFrames[GarageScreen::kTeasers] = {2, 100, 200, 300, 400, 500, 600};

// "btn01" ... "btn10".
std::string button(int n) {
  return name::kButtonStem + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

GarageScreen::GarageScreen(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  for (int n = 1; n <= kVehicles; ++n) {
    driveOff_[std::size_t(n - 1)] = Handler([this, n](Event&) { driveOff(n); }, guard);
  }
  for (int k = 0; k < kTeasers; ++k) {
    playTeaser_[std::size_t(k)] =
        Handler([this, k](Event&) { playTeaser(k + kFirstTeaser); }, guard);
  }
  clip.setAction(1, [this] { start(); });
}

GarageScreen* GarageScreen::of(Clip* stage) {
  auto garage = Services::clipOf(stage, name::kScreen);
  return garage ? garage->behaviour<GarageScreen>() : nullptr;
}

void GarageScreen::start() {
  // The guide slides in, unless the switch shows that it was sent away on an earlier visit.
  auto icon = Services::clipOf(&clip_, name::kGuideSwitch);
  if (auto guide = Services::el(&clip_, name::kGuide);
      guide && !(icon && icon->currentFrame() == 2)) {
    TweenSpec t;
    t.duration = 1;
    t.set(Prop::X, kGuideX);
    services_.rt.tweens().to(guide, std::move(t));
  }
  auto& sound = services_.rt.sound();
  for (std::size_t v = 0; v < kVehicles; ++v) {
    arrivalSounds_[v] = sound.load(name::kArrivalSounds[v]);
    idleSounds_[v] = sound.load(name::kIdleSounds[v]);
    departureSounds_[v] = sound.load(name::kDepartureSounds[v]);
  }
  driveIn();
  // No garage button is ever disabled.
  for (int n = 1; n <= kVehicles; ++n) onDown(&clip_, button(n), driveOff_[std::size_t(n - 1)]);
  for (int k = 0; k < kTeasers; ++k) {
    onDown(&clip_, button(k + kFirstTeaser), playTeaser_[std::size_t(k)]);
  }
}

int GarageScreen::shown() const {
  auto holder = Services::clipOf(&clip_, name::kHolder);
  const int f = holder ? holder->currentFrame() : 1;
  return f < 1 ? 1 : (f > kVehicles ? kVehicles : f);
}

std::shared_ptr<DisplayObject> GarageScreen::body() const {
  return Services::el(&clip_, name::kHolderBody);
}

void GarageScreen::wheels(bool turning) const {
  auto b = body();
  for (const char* n : name::kWheels) {
    if (auto wheel = Services::clipOf(b.get(), n)) turning ? wheel->play() : wheel->stop();
  }
}

void GarageScreen::driveIn() {
  auto& rt = services_.rt;
  rt.sound().stopAll();
  // A mouth cut off in mid-line comes back to rest before the title line is asked for.
  if (auto mouth = Services::clipOf(&clip_, name::kGuideMouth)) mouth->gotoAndPlay(kMouthClosing);
  services_.life.collectMemory();
  services_.life.collectMemory();
  wheels(true);
  if (auto b = body()) {
    b->setX(kStartX);
    b->setY(kStartY);
    TweenSpec t;
    t.duration = kArrive;
    t.delay = kWait;
    t.ease = Ease::SineOut;
    t.set(Prop::X, kParkX).set(Prop::Y, kParkY);
    t.guard = clip_.guard();
    t.onComplete = [this] { park(); };
    rt.tweens().to(b, std::move(t));
  }
  if (auto guide = Services::el(&clip_, name::kGuide)) {
    TweenSpec t;
    t.duration = kWait;
    t.set(Prop::Alpha, 1);
    t.guard = clip_.guard();
    t.onComplete = [this] { playArrival(); };
    rt.tweens().to(guide, std::move(t));
  }
}

void GarageScreen::park() {
  wheels(false);
  // The fire engine parking with its throttle held keeps its revs: pressing silenced the idle,
  // and the release brings it back (Throttle). As the design has it, the idle started under the
  // high revs.
  if (!throttleHeld()) startIdle();
}

bool GarageScreen::throttleHeld() const {
  auto b = body();
  if (!b) return false;
  for (const auto& part : b->children()) {
    Clip* c = part->asClip();
    const Throttle* t = c ? c->behaviour<Throttle>() : nullptr;
    if (t && t->held()) return true;
  }
  return false;
}

void GarageScreen::playArrival() {
  arrivalChannel_ = services_.rt.sound().play(arrivalSounds_[std::size_t(shown() - 1)], 1);
}

void GarageScreen::startIdle() {
  // Takes over a fade still running on the previous idle channel, and with it the fade's stop.
  // An idle still playing (the fire engine's throttle brings its idle back 0.9 s after a release,
  // also while the engine drives in and will park) stops: one engine never idles twice over.
  if (idleChannel_) {
    TweenSpec t;
    t.duration = 0.1;
    t.set(Prop::Volume, 1);
    services_.rt.tweens().to(idleChannel_, std::move(t));
    services_.rt.sound().stop(*idleChannel_);
  }
  idleChannel_ = services_.rt.sound().play(idleSounds_[std::size_t(shown() - 1)], kIdleLoops);
}

void GarageScreen::playDeparture() {
  if (idleChannel_) {
    TweenSpec t;
    t.duration = 0.6;
    t.set(Prop::Volume, 0);
    t.guard = clip_.guard();
    t.onComplete = [this] { stopIdle(); };
    services_.rt.tweens().to(idleChannel_, std::move(t));
  }
  departureChannel_ = services_.rt.sound().play(departureSounds_[std::size_t(shown() - 1)], 1);
}

void GarageScreen::stopIdle() {
  if (idleChannel_) services_.rt.sound().stop(*idleChannel_);
}

bool GarageScreen::leaving() const {
  // The drive-off's tween is the only one that moves the body while `leaving_` is set; a body
  // gone with its tween leaves nothing to wait for.
  auto b = body();
  return leaving_ && b && services_.rt.tweens().running(b.get(), Prop::X);
}

void GarageScreen::driveOff(int next) {
  ++presses_;
  next_ = next;
  if (leaving()) return;
  playDeparture();
  if (auto b = body()) {
    TweenSpec t;
    t.duration = kLeave;
    t.ease = Ease::SineIn;
    t.set(Prop::X, kOffX).set(Prop::Y, kOffY);
    t.guard = clip_.guard();
    t.onComplete = [this] { bringIn(next_); };
    services_.rt.tweens().to(b, std::move(t));
    leaving_ = true;
  }
  wheels(true);
}

void GarageScreen::bringIn(int vehicle) {
  leaving_ = false;
  // Entering another frame runs the holder's frame action; the frame shown runs nothing again.
  if (auto holder = Services::clipOf(&clip_, name::kHolder)) holder->gotoAndStop(vehicle);
  driveIn();
}

void GarageScreen::playTeaser(int teaser) {
  if (teaser < kFirstTeaser || teaser >= kFirstTeaser + kTeasers) return;
  if (auto z = Services::clipOf(&clip_, name::kTeasers)) {
    z->gotoAndPlay(kTeaserFrames[teaser - kFirstTeaser]);
  }
}

}  // namespace rg
