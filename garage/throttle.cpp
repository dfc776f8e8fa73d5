#include "garage/throttle.h"

#include <numbers>

#include "engine/particle_renderer.h"
#include "garage/guide_lines.h"
#include "garage/samochody.h"

namespace rg {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kDot = "sterling_dym_kropka";  // the one soft dot that every particle shows
constexpr double kExhaustX = 130, kExhaustY = 268;

EmitterSettings thinSmoke() {
  return {0.5,
          4,
          {{-33, 0}, 40, 30, -4 * kPi / 7, -3 * kPi / 7},
          kDot,
          0x505050,
          {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.4, 0}, RandomDrift{245, 5}}};
}

EmitterSettings thickSmoke() {
  return {0.5,
          4,
          {{-93, 0}, 120, 110, -4 * kPi / 9, -3 * kPi / 9},
          kDot,
          0x161616,
          {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.8, 0}, RandomDrift{205, 5}}};
}

}  // namespace

SterlingDym::SterlingDym(Services& services, Clip& clip) : services_(services), clip_(clip) {
  gazon_ = Handler([this](Event&) { gazon(); }, clip.guard());
  gazon2_ = Handler([this](Event&) { gazon2(); }, clip.guard());
  clip.setAction(1, [this] { start(); });
}

void SterlingDym::start() {
  smoke_ = std::make_shared<ParticleEmitter>(thinSmoke(), services_.random);
  smoke_->name = "smoke";
  smoke_->setX(kExhaustX);
  smoke_->setY(kExhaustY);
  smoke_->setCounter(Counter::steady(kThin));
  smoke_->start();
  smoke2_ = std::make_shared<ParticleEmitter>(thickSmoke(), services_.random);
  smoke2_->name = "smoke2";
  smoke2_->setX(kExhaustX);
  smoke2_->setY(kExhaustY);
  smoke2_->setCounter(Counter::steady(kThick));  // not started until the first press
  clip_.addChild(smoke_);
  clip_.addChild(smoke2_);
  auto renderer = ParticleRenderer::make(services_.rt, Rect{-300, -300, 600, 600});
  renderer->name = "renderer";
  renderer->add(smoke_);
  renderer->add(smoke2_);
  clip_.addChild(renderer);  // last: above the drawing
  clip_.stop();
  auto& sound = services_.rt.sound();
  gazup_ = sound.ahead("sound/silnikup.mp3");
  gazdown_ = sound.ahead("sound/silnikdown.mp3");
  idlesnd_ = sound.ahead("sound/silnikwysokie.mp3");
  if (auto btn = Services::el(&clip_, "btn")) btn->on(EventType::PointerDown, gazon_);
}

void SterlingDym::wait(double seconds, void (SterlingDym::*then)()) {
  // A tween of the channel's volume to where it is: a wait that a later tween of the same
  // channel's volume replaces, completion and all.
  TweenSpec t;
  t.duration = seconds;
  t.set(Prop::Volume, 1);
  t.guard = clip_.guard();
  t.onComplete = [this, then] { (this->*then)(); };
  services_.rt.tweens().to(chgaz_, std::move(t));
}

void SterlingDym::gazon() {
  if (held_) return;  // a second press without a release between: still the same one
  if (waiting_) {
    services_.rt.tweens().cancel(waiting_.get());  // the idle must not come back while held
    waiting_.reset();
  }
  askGuide(clip_, LineClip::Ogolne, "OG_23");
  chgaz_ = services_.rt.sound().play(gazup_, 1);
  if (auto* garage = Samochody::of(services_.stage())) garage->stopujczanelidle();
  wait(kRevUp, &SterlingDym::wysokieobroty);
  smoke_->setCounter(Counter::none());
  smoke2_->start();
  smoke2_->setCounter(Counter::steady(kThick));
  // The release comes with the finger going up wherever it is: over the throttle, off it, or
  // over nothing at all (then the stage itself is the target, whose capture listeners do not run).
  if (Clip* stage = services_.stage()) {
    stage->on(EventType::PointerUp, gazon2_, true);
    stage->on(EventType::PointerUp, gazon2_, false);
  }
  held_ = true;
}

void SterlingDym::gazon2() {
  if (!held_) return;
  held_ = false;
  if (Clip* stage = services_.stage()) {
    stage->off(EventType::PointerUp, gazon2_, true);
    stage->off(EventType::PointerUp, gazon2_, false);
  }
  if (chgaz_) {
    wait(kRevDown, &SterlingDym::idlujemy);  // replaces the wait for the high revs, if it runs
    waiting_ = chgaz_;
  }
  if (chidle_) services_.rt.sound().stop(*chidle_);
  chgaz_ = services_.rt.sound().play(gazdown_, 1);
  smoke2_->setCounter(Counter::none());
  smoke_->start();
  smoke_->setCounter(Counter::steady(kThin));
}

void SterlingDym::wysokieobroty() {
  chidle_ = services_.rt.sound().play(idlesnd_, kHighRevLoops);
}

void SterlingDym::idlujemy() {
  waiting_.reset();
  if (auto* garage = Samochody::of(services_.stage())) garage->dzwiekidle();
}

}  // namespace rg
