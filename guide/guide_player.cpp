/*
 * Speaks the guide's lines and keeps his mouth, touches and glow in step with them. Reaching a
 * labelled frame speaks that line if he is switched on and his mouth rests; a touch then plays the
 * clip on towards the next. The mouth's frame is the shared state: frame 1 means silent, and both
 * new lines and touches wait for it. The routing part's frame tells whether touches move this clip
 * (1) or the general lines (2).
 */
#include "guide/guide_player.h"

#include "guide/general_lines.h"
#include "guide/guide_pulse.h"
#include "guide/line_id.h"
#include "guide/names.h"
#include "guide/scripts.h"

namespace rg {

namespace name = names::guide;

GuidePlayer::GuidePlayer(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  nextLine_ = Handler(
      [this](Event&) {
        // A touch while he is talking does nothing, so it cannot skip a line.
        if (mouthAtRest()) clip_.play();
      },
      guard);
  stopGlow_ = Handler([this](Event&) { stopGlow(); }, guard);
  lineEnded_ = Handler(
      [this](Event&) {
        if (auto mouth = part(name::kMouth)) mouth->gotoAndStop(1);
      },
      guard);
  watchMouth_ = Handler([this](Event&) { watchMouth(); }, guard);

  clip.setAction(1, [this] { start(); });
  if (const Symbol* s = clip.symbol()) {
    for (const auto& [label, frame] : s->labels) {
      // General lines are spoken by their own clip's behaviour, not from this timeline.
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
          // Touches must be back with this clip before it waits here, or the next touch would move
          // the general lines instead.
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

// Null when there is no object, it is no clip, or it carries no GuidePlayer.
GuidePlayer* GuidePlayer::of(DisplayObject* guide) {
  Clip* c = guide ? guide->asClip() : nullptr;
  return c ? c->behaviour<GuidePlayer>() : nullptr;
}

void GuidePlayer::start() {
  clip_.stop();
  // Only his touch area takes a touch: his drawing (an arm reaching over the vehicle as he points,
  // his tail, his glow) lets it through to the vehicle behind him.
  clip_.mouseEnabled = false;
  // The touch area is skipped because it alone must keep receiving touches.
  for (const auto& part : clip_.children()) {
    if (part->name == name::kTouchArea) continue;
    part->mouseEnabled = false;
    part->mouseChildren = false;
  }
  lineChannel_.reset();  // stopping "the speaking channel" before any line is harmless
  if (auto pulse = part(name::kPulse)) pulse->gotoAndPlay(2);
  onDown(&clip_, name::kTouchArea, nextLine_);
  onDown(&clip_, name::kTouchArea, stopGlow_);
  services_.rt.frames().on(EventType::EnterFrame, watchMouth_);
}

bool GuidePlayer::switchedOn() const {
  // Without a main stage (the guide on its own) nothing switches it off.
  auto state = Services::clipOf(services_.stage(), name::kSwitchState);
  return !state || state->currentFrame() == 1;
}

bool GuidePlayer::mouthAtRest() const {
  auto mouth = part(name::kMouth);
  // A guide without a mouth counts as resting, so he can still speak and be moved on.
  return !mouth || mouth->currentFrame() == 1;
}

void GuidePlayer::speak(const std::string& id) {
  // Made and loaded anew at each showing of the line's frame, heard or not.
  const Sound line = services_.rt.sound().load(linePath(id));
  // A line refused here is dropped, not queued: nothing speaks it later by itself.
  if (!switchedOn() || !mouthAtRest()) return;
  lineChannel_ = services_.rt.sound().play(line, 1);
  // Leaving frame 1 marks him as busy until the mouth is back there.
  if (auto mouth = part(name::kMouth)) mouth->gotoAndPlay(2);
  lineChannel_->on(EventType::SoundComplete, lineEnded_);
}

void GuidePlayer::speakTopic(const std::string& id) {
  if (handedOver()) takeBack();
  speak(id);
  // The glow ends at a title line even if the line itself was not heard.
  if (isTitleLine(id)) stopGlow();
}

bool GuidePlayer::handedOver() const {
  auto routing = part(name::kRouting);
  return routing && routing->currentFrame() == 2;
}

void GuidePlayer::handOver() {
  if (auto general = part(name::kGeneralLines)) {
    // The general lines' handler is added to the same touch area from which this clip's own is
    // then removed, so that one touch does not move both clips.
    if (auto* g = general->behaviour<GeneralLines>())
      onDown(&clip_, name::kTouchArea, g->nextLine());
  }
  offDown(&clip_, name::kTouchArea, nextLine_);
  if (auto routing = part(name::kRouting)) routing->gotoAndStop(2);
}

void GuidePlayer::takeBack() {
  onDown(&clip_, name::kTouchArea, nextLine_);
  if (auto general = part(name::kGeneralLines)) {
    if (auto* g = general->behaviour<GeneralLines>())
      offDown(&clip_, name::kTouchArea, g->nextLine());
  }
  if (auto routing = part(name::kRouting)) routing->gotoAndStop(1);
}

void GuidePlayer::stopGlow() {
  if (auto pulse = part(name::kPulse)) {
    if (auto* p = pulse->behaviour<GuidePulse>()) p->rest();
  }
}

void GuidePlayer::silence() {
  if (lineChannel_) services_.rt.sound().stop(*lineChannel_);
  // Sent to rest at once, without waiting for the sound's end, so that the next line is not
  // refused.
  if (auto mouth = part(name::kMouth)) mouth->gotoAndStop(1);
}

// Runs on each frame event and rests a mouth that talks without sound, for instance when all
// sounds were stopped from elsewhere; otherwise it would loop on and block every later line.
void GuidePlayer::watchMouth() {
  auto mouth = part(name::kMouth);
  if (!mouth || mouth->currentFrame() == 1) return;
  const int closing = mouth->symbol() ? mouth->symbol()->frameOf(name::kClosing) : 0;
  // Frames from the closing label on may play out in silence. With closing at 59, a silent mouth
  // at frame 30 is sent to 1, but one at 60 is left alone. Without the label, every frame but 1
  // counts as talking.
  const bool talking = closing == 0 || mouth->currentFrame() < closing;
  if (talking && !(lineChannel_ && lineChannel_->playing())) mouth->gotoAndStop(1);
}

void bindMouth(Clip& clip) {
  Clip* self = &clip;
  clip.setAction(1, [self] { self->stop(); });
  // Loops the talking frames for as long as the line lasts; the loop has no end of its own and is
  // left only when other code moves the mouth.
  clip.setAction(name::kTalkingAgain, [self] { self->gotoAndPlay(name::kTalking); });
}

}  // namespace rg
