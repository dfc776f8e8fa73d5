#pragma once

#include <memory>

#include "app/shell.h"

namespace rg {

// The music control `muzyka`: frame 1 = music switched on (button `nutkaon`), frame 2 = off
// (`nutkaoff`). It plays "sound/muzyka.mp3" again each time it ends, at the level of the screen.
class Music : public Behaviour {
 public:
  static constexpr double kFull = 0.8;
  static constexpr double kLow = 0.2;

  Music(Shell& shell, Clip& clip);

  bool switchedOn() const { return clip_.currentFrame() == 1; }
  // The five operations the screens use.
  void start();  // start a new copy at the screen's level
  void lower();  // down to the low level over 1 s
  // Fade to silence over 0.8 s, then stop every sound of the app, unless the app came back from
  // the background in the meantime: a fade-and-stop begun before a return never stops what the
  // return started.
  void fadeOut();
  void stopAllSounds();
  void raise();  // up to full over 1 s
  // The app came back from the background: fades begun before end without their stop.
  void returned() { ++returns_; }
  // Whether the copy started last still plays.
  bool playing() const { return channel_ && channel_->playing(); }
  static Music* of(const Shell& shell);

 private:
  double level() const;
  void startCopy();
  void volumeTo(double v, double seconds, std::function<void()> then = nullptr);

  Shell& shell_;
  Clip& clip_;
  Sound music_;
  std::shared_ptr<Channel> channel_;
  unsigned returns_ = 0;
  Handler switchOn_, switchOff_, copyEnded_;
};

void bindMusic(Shell& shell);

}  // namespace rg
