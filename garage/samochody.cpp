#include "garage/samochody.h"

#include <string>

namespace rg {

namespace {

struct EngineSounds {
  const char* wjazd;   // arrival, once
  const char* idle;    // idle, 999 loops
  const char* wyjazd;  // departure, once
};
constexpr EngineSounds kEngine[Samochody::kVehicles] = {
    {"sound/wjazd1.mp3", "sound/idle1.mp3", "sound/wyjazd1.mp3"},
    {"sound/wjazd2.mp3", "sound/idle2.mp3", "sound/wyjazd2.mp3"},
    {"sound/wjazd3.mp3", "sound/idle3.mp3", "sound/wyjazd3.mp3"},
};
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
constexpr int kTeaserFrames[Samochody::kTeasers] = {2, 100, 200, 300, 400, 500, 600};

std::string numbered(const char* stem, int n) {
  return stem + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

Samochody::Samochody(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  for (int n = 1; n <= kVehicles; ++n) {
    odjedz_[std::size_t(n - 1)] = Handler([this, n](Event&) { odjedz(n); }, guard);
  }
  for (int k = 0; k < kTeasers; ++k) {
    zajawka_[std::size_t(k)] = Handler([this, k](Event&) { zajawka(k + 4); }, guard);
  }
  clip.setAction(1, [this] { start(); });
}

Samochody* Samochody::of(Clip* stage) {
  auto garage = Services::clipOf(stage, "samochody");
  return garage ? garage->behaviour<Samochody>() : nullptr;
}

void Samochody::start() {
  // The guide slides in, unless the switch shows that it was sent away on an earlier visit.
  auto icon = Services::clipOf(&clip_, "ikonabazoa");
  if (auto bazo = Services::el(&clip_, "bazo"); bazo && !(icon && icon->currentFrame() == 2)) {
    TweenSpec t;
    t.duration = 1;
    t.set(Prop::X, kGuideX);
    services_.rt.tweens().to(bazo, std::move(t));
  }
  auto& sound = services_.rt.sound();
  for (std::size_t v = 0; v < kVehicles; ++v) {
    wjazdSnd_[v] = sound.load(kEngine[v].wjazd);
    idleSnd_[v] = sound.load(kEngine[v].idle);
    wyjazdSnd_[v] = sound.load(kEngine[v].wyjazd);
  }
  wjazd();
  // No garage button is ever disabled.
  for (int n = 1; n <= kVehicles; ++n)
    onDown(&clip_, numbered("btn", n), odjedz_[std::size_t(n - 1)]);
  for (int k = 0; k < kTeasers; ++k)
    onDown(&clip_, numbered("btn", k + 4), zajawka_[std::size_t(k)]);
}

int Samochody::shown() const {
  auto holder = Services::clipOf(&clip_, "calosc");
  const int f = holder ? holder->currentFrame() : 1;
  return f < 1 ? 1 : (f > kVehicles ? kVehicles : f);
}

std::shared_ptr<DisplayObject> Samochody::body() const {
  return Services::el(&clip_, "calosc.samochod");
}

void Samochody::wheels(bool turning) const {
  auto b = body();
  for (const char* name : {"kolo1", "kolo2"}) {
    if (auto wheel = Services::clipOf(b.get(), name)) turning ? wheel->play() : wheel->stop();
  }
}

void Samochody::wjazd() {
  auto& rt = services_.rt;
  rt.sound().stopAll();
  // A mouth cut off in mid-line comes back to rest before the title line is asked for.
  if (auto usta = Services::clipOf(&clip_, "bazo.usta")) usta->gotoAndPlay(kMouthClosing);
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
    t.onComplete = [this] { kolastop(); };
    rt.tweens().to(b, std::move(t));
  }
  if (auto bazo = Services::el(&clip_, "bazo")) {
    TweenSpec t;
    t.duration = kWait;
    t.set(Prop::Alpha, 1);
    t.guard = clip_.guard();
    t.onComplete = [this] { dzwiekwjazd(); };
    rt.tweens().to(bazo, std::move(t));
  }
}

void Samochody::kolastop() {
  wheels(false);
  dzwiekidle();
}

void Samochody::dzwiekwjazd() {
  channelWjazd_ = services_.rt.sound().play(wjazdSnd_[std::size_t(shown() - 1)], 1);
}

void Samochody::dzwiekidle() {
  // Takes over a fade still running on the previous idle channel, and with it the fade's stop.
  // An idle still playing (the fire engine's throttle brings its idle back 0.9 s after a release,
  // also while the engine drives in and will park) stops: one engine never idles twice over.
  if (channelIdle_) {
    TweenSpec t;
    t.duration = 0.1;
    t.set(Prop::Volume, 1);
    services_.rt.tweens().to(channelIdle_, std::move(t));
    services_.rt.sound().stop(*channelIdle_);
  }
  channelIdle_ = services_.rt.sound().play(idleSnd_[std::size_t(shown() - 1)], kIdleLoops);
}

void Samochody::dzwiekodjazdu() {
  if (channelIdle_) {
    TweenSpec t;
    t.duration = 0.6;
    t.set(Prop::Volume, 0);
    t.guard = clip_.guard();
    t.onComplete = [this] { stopujczanelidle(); };
    services_.rt.tweens().to(channelIdle_, std::move(t));
  }
  channelWyjazd_ = services_.rt.sound().play(wyjazdSnd_[std::size_t(shown() - 1)], 1);
}

void Samochody::stopujczanelidle() {
  if (channelIdle_) services_.rt.sound().stop(*channelIdle_);
}

void Samochody::odjedz(int vehicle) {
  dzwiekodjazdu();
  if (auto b = body()) {
    TweenSpec t;
    t.duration = kLeave;
    t.ease = Ease::SineIn;
    t.set(Prop::X, kOffX).set(Prop::Y, kOffY);
    t.guard = clip_.guard();
    t.onComplete = [this, vehicle] { wjazd0(vehicle); };
    services_.rt.tweens().to(b, std::move(t));
  }
  wheels(true);
}

void Samochody::wjazd0(int vehicle) {
  // Entering another frame runs the holder's frame action; the frame shown runs nothing again.
  if (auto holder = Services::clipOf(&clip_, "calosc")) holder->gotoAndStop(vehicle);
  wjazd();
}

void Samochody::zajawka(int teaser) {
  if (teaser < 4 || teaser >= 4 + kTeasers) return;
  if (auto z = Services::clipOf(&clip_, "zajawki")) z->gotoAndPlay(kTeaserFrames[teaser - 4]);
}

}  // namespace rg
