/*
 * Runs the guide's speech. A touch on `bazobat` plays a clip onwards, and the action of a line's
 * frame speaks that line: topic lines in the guide's own clip, general lines in its child
 * `ogolne`. Both go through `Bazo::speak`, so they share one channel and one mouth, `usta`, whose
 * frame 1 means that the guide is free to talk. Which clip answers the button changes by
 * `handOver` and `takeBack`, and the frame of `kontrol` records it.
 */
#include "guide/bazo.h"

#include "guide/guide_pulse.h"
#include "guide/guide_switch.h"
#include "guide/line_id.h"
#include "guide/scripts.h"

namespace rg {

Bazo::Bazo(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  // A touch while the mouth is moving does nothing, so the clip can't run on to another line in
  // the middle of this one.
  bazogadaj_ = Handler(
      [this](Event&) {
        if (mouthAtRest()) clip_.play();
      },
      guard);
  stopglow_ = Handler([this](Event&) { stopGlow(); }, guard);
  handleSoundComplete_ = Handler(
      [this](Event&) {
        if (auto usta = part("usta")) usta->gotoAndStop(1);
      },
      guard);
  watch_ = Handler([this](Event&) { watchMouth(); }, guard);

  clip.setAction(1, [this] { start(); });
  if (const Symbol* s = clip.symbol()) {
    // General lines get no action here, since `Ogolne` speaks them from its own frames.
    for (const auto& [label, frame] : s->labels) {
      if (!isLineId(label) || isGeneralLine(label)) continue;
      clip.setAction(frame, [this, id = label] { speakTopic(id); });
    }
  }
  for (const TopicFrame& f : kTopicFrames) {
    switch (f.step) {
      case TopicStep::Stop:
        clip.setAction(f.frame, [this] { clip_.stop(); });
        break;
      case TopicStep::TakeBackStop:
        clip.setAction(f.frame, [this] {
          if (handedOver()) takeBack();
          clip_.stop();
        });
        break;
      case TopicStep::LoopBack:
        clip.setAction(f.frame,
                       [this, target = std::string(f.target)] { clip_.gotoAndPlay(target); });
        break;
    }
  }
}

Bazo* Bazo::of(DisplayObject* guide) {
  Clip* c = guide ? guide->asClip() : nullptr;
  return c ? c->behaviour<Bazo>() : nullptr;
}

void Bazo::start() {
  clip_.stop();
  bazoch_.reset();  // stopping "the speaking channel" before any line is harmless
  if (auto puls = part("puls")) puls->gotoAndPlay(2);
  onDown(&clip_, "bazobat", bazogadaj_);
  onDown(&clip_, "bazobat", stopglow_);
  services_.rt.frames().on(EventType::EnterFrame, watch_);
}

bool Bazo::switchedOn() const {
  // Without a main stage (the guide on its own) nothing switches it off.
  auto sw = Services::clipOf(services_.stage(), "bazokontrol");
  return !sw || sw->currentFrame() == 1;
}

// A guide without a mouth counts as at rest; otherwise it could never speak.
bool Bazo::mouthAtRest() const {
  auto usta = part("usta");
  return !usta || usta->currentFrame() == 1;
}

void Bazo::speak(const std::string& id) {
  // Made and loaded anew at each showing of the line's frame, heard or not.
  const Sound line = services_.rt.sound().load(linePath(id));
  // A line refused here leaves `bazoch_` on the earlier channel, so `silence` and `watchMouth`
  // still refer to the sound that was really started.
  if (!switchedOn() || !mouthAtRest()) return;
  bazoch_ = services_.rt.sound().play(line, 1);
  if (auto usta = part("usta")) usta->gotoAndPlay(2);
  bazoch_->on(EventType::SoundComplete, handleSoundComplete_);
}

void Bazo::speakTopic(const std::string& id) {
  // Reaching a topic line brings the button back to the guide's own clip, even if `speak` then
  // refuses the line.
  if (handedOver()) takeBack();
  speak(id);
  if (isTitleLine(id)) stopGlow();
}

bool Bazo::handedOver() const {
  auto kontrol = part("kontrol");
  return kontrol && kontrol->currentFrame() == 2;
}

// From here a touch advances `ogolne` instead of this clip. Frame 2 of `kontrol` is what
// `handedOver` reads later, so it has to change together with the handlers.
void Bazo::handOver() {
  if (auto ogolne = part("ogolne")) {
    if (auto* o = ogolne->behaviour<Ogolne>()) onDown(&clip_, "bazobat", o->bazogadaj());
  }
  offDown(&clip_, "bazobat", bazogadaj_);
  if (auto kontrol = part("kontrol")) kontrol->gotoAndStop(2);
}

void Bazo::takeBack() {
  onDown(&clip_, "bazobat", bazogadaj_);
  if (auto ogolne = part("ogolne")) {
    if (auto* o = ogolne->behaviour<Ogolne>()) offDown(&clip_, "bazobat", o->bazogadaj());
  }
  if (auto kontrol = part("kontrol")) kontrol->gotoAndStop(1);
}

void Bazo::stopGlow() {
  if (auto puls = part("puls")) {
    if (auto* p = puls->behaviour<Puls>()) p->rest();
  }
}

void Bazo::silence() {
  if (bazoch_) services_.rt.sound().stop(*bazoch_);
  if (auto usta = part("usta")) usta->gotoAndStop(1);
}

void Bazo::watchMouth() {
  auto usta = part("usta");
  if (!usta || usta->currentFrame() == 1) return;
  // Frames from `zamyka` on close the mouth and may run without sound. If `zamyka` were frame 59,
  // a silent mouth at 58 would jump to rest, while one at 59 would play on. With no such label,
  // every frame but 1 counts as talking.
  const int closing = usta->symbol() ? usta->symbol()->frameOf("zamyka") : 0;
  const bool talking = closing == 0 || usta->currentFrame() < closing;
  if (talking && !(bazoch_ && bazoch_->playing())) usta->gotoAndStop(1);
}

Ogolne::Ogolne(Clip& clip) : clip_(clip) {
  bazogadaj_ = Handler(
      [this](Event&) {
        if (Bazo* g = guide(); g && g->mouthAtRest()) clip_.play();
      },
      clip.guard());
  // Every line has a stop frame right before it, the first (frame 1) where the clip starts;
  // the last frame is a stop frame too, after the last line.
  clip.setAction(1, [this] { clip_.stop(); });
  clip.setAction(clip.totalFrames(), [this] { clip_.stop(); });
  if (const Symbol* s = clip.symbol()) {
    for (const auto& [label, frame] : s->labels) {
      // A line at frame 12 gets its stop at 11, where the clip waits for the next touch. A line at
      // frame 1 has no frame before it.
      if (isLineId(label) && isGeneralLine(label) && frame > 1) {
        clip.setAction(frame - 1, [this] { clip_.stop(); });
      }
    }
    for (const auto& [label, frame] : s->labels) {
      if (!isLineId(label) || !isGeneralLine(label)) continue;
      clip.setAction(frame, [this, id = label] { speak(id); });
    }
  }
}

Bazo* Ogolne::guide() const {
  return Bazo::of(clip_.parent());
}

// Stopping first keeps the clip on the line's frame even when there is no guide to speak it. The
// next touch then plays on to the stop before the following line, or past it if the two are
// adjacent.
void Ogolne::speak(const std::string& id) {
  clip_.stop();
  Bazo* g = guide();
  if (!g) return;
  g->speak(id);
  // The chains' routing changes hold whether or not the line was heard.
  for (const RoutingChange& r : kRoutingChanges) {
    if (id != r.line) continue;
    if (r.change == Routing::HandOver) {
      g->handOver();
    } else {
      g->takeBack();
    }
  }
}

// The mouth loops from `znowu` back to `mowi` and doesn't leave the loop by itself: the end of the
// sound, `silence` or `watchMouth` sends it to frame 1.
void bindMouth(Clip& clip) {
  Clip* self = &clip;
  clip.setAction(1, [self] { self->stop(); });
  clip.setAction("znowu", [self] { self->gotoAndPlay("mowi"); });
}

}  // namespace rg
