#include "app/music.h"

namespace rg {

Muzyka::Muzyka(Shell& shell, Clip& clip) : shell_(shell), clip_(clip) {
  const auto guard = clip.guard();
  idzna2_ = Handler([this](Event&) { clip_.gotoAndPlay(2); }, guard);
  idzna1_ = Handler([this](Event&) { clip_.gotoAndPlay(1); }, guard);
  handleSoundComplete_ = Handler(
      [this](Event&) {
        // A missing music file ends at once; looping it would restart it every tick.
        if (muzyczka_.playable()) startCopy();
      },
      guard);
  clip.setAction(1, [this] {
    clip_.stop();
    muzyczka_ = shell_.rt.sound().load("sound/muzyka.mp3");
    odpal();
    onDown(&clip_, "nutkaon", idzna2_);
  });
  clip.setAction(2, [this] {
    clip_.stop();
    onDown(&clip_, "nutkaoff", idzna1_);
    if (chmuzyczka_) shell_.rt.sound().stop(*chmuzyczka_);
  });
}

Muzyka* Muzyka::of(const Shell& shell) {
  auto c = Shell::clipOf(shell.stage(), "muzyka");
  return c ? c->behaviour<Muzyka>() : nullptr;
}

double Muzyka::level() const {
  const Clip* stage = shell_.stage();
  const int screen = stage ? stage->currentFrame() : 1;
  return screen == 3 || screen == 4 ? kLow : kFull;
}

void Muzyka::odpal() {
  startCopy();
}

void Muzyka::startCopy() {
  if (muzyczka_.path.empty()) muzyczka_ = shell_.rt.sound().load("sound/muzyka.mp3");
  // At most one copy plays: one still fading out when the music starts again goes at once.
  if (chmuzyczka_ && chmuzyczka_->playing()) shell_.rt.sound().stop(*chmuzyczka_);
  chmuzyczka_ = shell_.rt.sound().play(muzyczka_, 1);
  chmuzyczka_->keep = true;
  volumeTo(level(), 0.01);
  chmuzyczka_->on(EventType::SoundComplete, handleSoundComplete_);
}

void Muzyka::volumeTo(double v, double seconds, std::function<void()> then) {
  TweenSpec t;
  if (!chmuzyczka_) {
    // No copy was ever started: nothing to fade, but the step after the fade still comes.
    if (!then) return;
    t.duration = seconds;
    t.onComplete = std::move(then);
    t.guard = clip_.guard();
    shell_.rt.tweens().to(clip_.shared_from_this(), std::move(t));
    return;
  }
  t.duration = seconds;
  t.set(Prop::Volume, v);
  // The completion holds the channel, so a fade keeps acting on the copy it began on even after a
  // newer copy has taken its place.
  auto ch = chmuzyczka_;
  if (then) {
    t.onComplete = [ch, then = std::move(then)] { then(); };
    t.guard = clip_.guard();
  }
  shell_.rt.tweens().to(ch, std::move(t));
}

void Muzyka::scisz() {
  volumeTo(kLow, 1);
}
void Muzyka::zacisz() {
  volumeTo(0, 0.8, [this, since = returns_] {
    if (since == returns_) kill();
  });
}
void Muzyka::kill() {
  shell_.rt.sound().stopAll();
}
void Muzyka::podglosnij() {
  volumeTo(kFull, 1);
}

void bindMusic(Shell& shell) {
  shell.rt.bind("muzyka",
                [&shell](Clip& c) { c.setBehaviour(std::make_unique<Muzyka>(shell, c)); });
}

}  // namespace rg
