#include "garage/throttle.h"

#include <numbers>

#include "engine/particle_renderer.h"
#include "garage/garage_screen.h"
#include "garage/guide_lines.h"
#include "garage/names.h"

namespace rg {

namespace name = names::garage;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kExhaustX = 130, kExhaustY = 268;
constexpr const char* kLine = "OG_23";  // asked for at each press

EmitterSettings thinSmoke() {
  return {0.5,
          4,
          {{-33, 0}, 40, 30, -4 * kPi / 7, -3 * kPi / 7},
          name::kSmokeDot,  // the one soft dot that every particle shows
          0x505050,
          {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.4, 0}, RandomDrift{245, 5}}};
}

EmitterSettings thickSmoke() {
  return {0.5,
          4,
          {{-93, 0}, 120, 110, -4 * kPi / 9, -3 * kPi / 9},
          name::kSmokeDot,  // the one soft dot that every particle shows
          0x161616,
          {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.8, 0}, RandomDrift{205, 5}}};
}

}  // namespace

Throttle::Throttle(Services& services, Clip& clip) : services_(services), clip_(clip) {
  pressed_ = Handler([this](Event&) { press(); }, clip.guard());
  released_ = Handler([this](Event&) { release(); }, clip.guard());
  clip.setAction(1, [this] { start(); });
}

void Throttle::start() {
  thinSmoke_ = std::make_shared<ParticleEmitter>(thinSmoke(), services_.random);
  thinSmoke_->name = name::kThinSmoke;
  thinSmoke_->setX(kExhaustX);
  thinSmoke_->setY(kExhaustY);
  thinSmoke_->setCounter(Counter::steady(kThin));
  thinSmoke_->start();
  thickSmoke_ = std::make_shared<ParticleEmitter>(thickSmoke(), services_.random);
  thickSmoke_->name = name::kThickSmoke;
  thickSmoke_->setX(kExhaustX);
  thickSmoke_->setY(kExhaustY);
  thickSmoke_->setCounter(Counter::steady(kThick));  // not started until the first press
  clip_.addChild(thinSmoke_);
  clip_.addChild(thickSmoke_);
  auto renderer = ParticleRenderer::make(services_.rt, Rect{-300, -300, 600, 600});
  renderer->name = name::kSmokeRenderer;
  renderer->add(thinSmoke_);
  renderer->add(thickSmoke_);
  clip_.addChild(renderer);  // last: above the drawing
  clip_.stop();
  auto& sound = services_.rt.sound();
  revUpSound_ = sound.ahead(name::kRevUpSound);
  revDownSound_ = sound.ahead(name::kRevDownSound);
  highRevsSound_ = sound.ahead(name::kHighRevsSound);
  if (auto button = Services::el(&clip_, name::kThrottleButton)) {
    button->on(EventType::PointerDown, pressed_);
  }
}

void Throttle::wait(double seconds, void (Throttle::*then)()) {
  // A tween of the channel's volume to where it is: a wait that a later tween of the same
  // channel's volume replaces, completion and all.
  TweenSpec t;
  t.duration = seconds;
  t.set(Prop::Volume, 1);
  t.guard = clip_.guard();
  t.onComplete = [this, then] { (this->*then)(); };
  services_.rt.tweens().to(revChannel_, std::move(t));
}

void Throttle::press() {
  if (held_) return;  // a second press without a release between: still the same one
  if (waiting_) {
    services_.rt.tweens().cancel(waiting_.get());  // the idle must not come back while held
    waiting_.reset();
  }
  askGuide(clip_, kLine);
  rev(revUpSound_);
  if (auto* garage = GarageScreen::of(services_.stage())) garage->stopIdle();
  wait(kRevUp, &Throttle::startHighRevs);
  thinSmoke_->setCounter(Counter::none());
  thickSmoke_->start();
  thickSmoke_->setCounter(Counter::steady(kThick));
  // The release comes with the finger going up wherever it is: over the throttle, off it, or
  // over nothing at all (then the stage itself is the target, whose capture listeners do not run).
  if (Clip* stage = services_.stage()) {
    stage->on(EventType::PointerUp, released_, true);
    stage->on(EventType::PointerUp, released_, false);
  }
  held_ = true;
}

void Throttle::release() {
  if (!held_) return;
  held_ = false;
  if (Clip* stage = services_.stage()) {
    stage->off(EventType::PointerUp, released_, true);
    stage->off(EventType::PointerUp, released_, false);
  }
  if (revChannel_) {
    wait(kRevDown, &Throttle::idleAgain);  // replaces the wait for the high revs, if it runs
    waiting_ = revChannel_;
  }
  auto* garage = GarageScreen::of(services_.stage());
  pressesAtRelease_ = garage ? garage->vehiclePresses() : 0;
  if (highRevsChannel_) services_.rt.sound().stop(*highRevsChannel_);
  rev(revDownSound_);
  thickSmoke_->setCounter(Counter::none());
  thinSmoke_->start();
  thinSmoke_->setCounter(Counter::steady(kThin));
}

void Throttle::rev(const Sound& sound) {
  // One rev sound at a time: a fast child's presses and releases each cut the one before, rather
  // than piling up. A wait on the stopped channel still runs.
  if (revChannel_) services_.rt.sound().stop(*revChannel_);
  revChannel_ = services_.rt.sound().play(sound, 1);
}

void Throttle::startHighRevs() {
  highRevsChannel_ = services_.rt.sound().play(highRevsSound_, kHighRevLoops);
}

void Throttle::idleAgain() {
  waiting_.reset();
  // A vehicle button pressed since the release sends the fire engine away: no idle for it.
  auto* garage = GarageScreen::of(services_.stage());
  if (garage && garage->vehiclePresses() == pressesAtRelease_) garage->startIdle();
}

}  // namespace rg
