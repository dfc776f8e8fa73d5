#include "app/music.h"

#include "app/names.h"

namespace rg {

namespace name = names::shell;

Music::Music(Shell& shell, Clip& clip) : shell_(shell), clip_(clip) {
  const auto guard = clip.guard();
  switchOff_ = Handler([this](Event&) { clip_.gotoAndPlay(2); }, guard);
  switchOn_ = Handler([this](Event&) { clip_.gotoAndPlay(1); }, guard);
  copyEnded_ = Handler(
      [this](Event&) {
        // A missing music file ends at once; looping it would restart it every tick.
        if (music_.playable()) startCopy();
      },
      guard);
  clip.setAction(1, [this] {
    clip_.stop();
    music_ = shell_.rt.sound().load(name::kMusicSound);
    start();
    onDown(&clip_, name::kMusicOn, switchOff_);
  });
  clip.setAction(2, [this] {
    clip_.stop();
    onDown(&clip_, name::kMusicOff, switchOn_);
    if (channel_) shell_.rt.sound().stop(*channel_);
  });
}

Music* Music::of(const Shell& shell) {
  auto c = Shell::clipOf(shell.stage(), name::kMusic);
  return c ? c->behaviour<Music>() : nullptr;
}

double Music::level() const {
  const Clip* stage = shell_.stage();
  const int screen = stage ? stage->currentFrame() : 1;
  return screen == 3 || screen == 4 ? kLow : kFull;
}

void Music::start() {
  startCopy();
}

void Music::startCopy() {
  if (music_.path.empty()) music_ = shell_.rt.sound().load(name::kMusicSound);
  // At most one copy plays: one still fading out when the music starts again goes at once.
  if (channel_ && channel_->playing()) shell_.rt.sound().stop(*channel_);
  channel_ = shell_.rt.sound().play(music_, 1);
  channel_->keep = true;
  volumeTo(level(), 0.01);
  channel_->on(EventType::SoundComplete, copyEnded_);
}

void Music::volumeTo(double v, double seconds, std::function<void()> then) {
  TweenSpec t;
  if (!channel_) {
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
  auto ch = channel_;
  if (then) {
    t.onComplete = [ch, then = std::move(then)] { then(); };
    t.guard = clip_.guard();
  }
  shell_.rt.tweens().to(ch, std::move(t));
}

void Music::lower() {
  volumeTo(kLow, 1);
}
void Music::fadeOut() {
  volumeTo(0, 0.8, [this, since = returns_] {
    if (since == returns_) stopAllSounds();
  });
}
void Music::stopAllSounds() {
  shell_.rt.sound().stopAll();
}
void Music::raise() {
  volumeTo(kFull, 1);
}

void bindMusic(Shell& shell) {
  shell.rt.bind(name::kMusic,
                [&shell](Clip& c) { c.setBehaviour(std::make_unique<Music>(shell, c)); });
}

}  // namespace rg
