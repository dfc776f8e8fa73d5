/*
 * Runs one advertisement break as a poll paced by a tween. The begin step looks up the status
 * field and the time-out clip in the holder, attaches the ad handlers and makes the first poll;
 * each finished fade polls again until an interstitial is loaded or the break ends. Ad events then
 * write status words, resume the time-out or call the leave callback. That callback does not end
 * the break by itself: the owner has to call end() in it, as the main stage does.
 */
#include "app/ad_break.h"

namespace rg {

namespace name = names::shell;

AdBreak::AdBreak(Shell& shell, BreakRules rules, std::function<void()> leave,
                 std::weak_ptr<const void> guard)
    : shell_(shell), rules_(rules), leave_(std::move(leave)) {
  onAdOpened_ = Handler([this](Event&) { write(name::kAdOpened); }, guard);
  onAdClosed_ = Handler(
      [this](Event&) {
        if (!active_) return;
        leave_();
        // Written after the owner has left, so the field may already be gone; the trace still gets
        // the word.
        write(name::kAdClosed);
      },
      guard);
  onAdFailed_ = Handler(
      [this](Event&) {
        write(name::kAdFailed);
        // A failure after the ad was shown would leave the time-out stopped for good and the
        // child stuck without a back button: the time-out counts on instead.
        if (shown_) {
          if (auto t = timeout_.lock()) t->play();
        }
      },
      guard);
  onAdLeftApp_ = Handler(
      [this](Event&) {
        if (!active_) return;
        if (rules_.leftEndsBreak) {
          leave_();
          return;
        }
        write(name::kAdLeftApp);
        if (auto t = timeout_.lock()) t->play();
      },
      guard);
}

void AdBreak::prepare() {
  shell_.ads.initialise(shell_.settings.adApplicationId);
  shell_.ads.initialiseInterstitial(shell_.settings.adInterstitialId);
  adRequest_ = AdRequest{adRequest_.serial + 1};
  shell_.ads.load(adRequest_);
}

void AdBreak::begin(const DisplayObject& holder) {
  active_ = true;
  shown_ = false;
  // Makes fades of an earlier break stale. If begin() raises the count to 1 and end() to 2, a fade
  // that captured 1 completes without polling, so two poll chains never run side by side.
  ++generation_;
  auto field = holder.find(name::kStatus);
  // The kind is tested first because a static pointer cast checks nothing itself.
  status_ = field && field->kind() == DisplayObject::Kind::Text
                ? std::static_pointer_cast<TextField>(field)
                : nullptr;
  timeout_ = Shell::clipOf(&holder, name::kTimeout);
  auto attach = [this] {
    shell_.ads.on(EventType::AdClosed, onAdClosed_);
    shell_.ads.on(EventType::AdFailed, onAdFailed_);
    shell_.ads.on(EventType::AdLeftApp, onAdLeftApp_);
    shell_.ads.on(EventType::AdOpened, onAdOpened_);
  };
  if (rules_.attachFirst) attach();
  poll();
  // If the break ended during the first poll, attaching now would leave handlers on that end() has
  // already tried to remove.
  if (!rules_.attachFirst && active_) attach();
}

void AdBreak::end() {
  active_ = false;
  ++generation_;
  shell_.ads.off(EventType::AdClosed, onAdClosed_);
  shell_.ads.off(EventType::AdFailed, onAdFailed_);
  shell_.ads.off(EventType::AdLeftApp, onAdLeftApp_);
  shell_.ads.off(EventType::AdOpened, onAdOpened_);
  if (auto f = status_.lock()) shell_.rt.tweens().cancel(f.get());
}

void AdBreak::write(const std::string& word) {
  if (auto f = status_.lock()) f->setText(word);
  shell_.rt.trace().event("status " + word);
}

void AdBreak::poll() {
  if (!active_) return;
  if (rules_.pollWord) write(rules_.pollWord);
  if (shell_.ads.isLoaded()) {
    shell_.ads.show();
    shown_ = true;
    if (auto t = timeout_.lock()) t->stop();
    return;
  }
  auto field = status_.lock();
  // Without a field there is no fade to pace the poll, so the ad is looked for just once.
  if (!field) return;
  TweenSpec t;
  t.duration = rules_.pollSeconds;
  t.set(Prop::Alpha, rules_.fadeTo);
  const unsigned gen = generation_;
  t.onComplete = [this, gen] {
    if (gen == generation_) poll();
  };
  shell_.rt.tweens().to(field, std::move(t));
}

void bindBreakClips(Shell& shell) {
  // The time-out clip: at its last frame it stops and hands back to its holder.
  shell.rt.bind(name::kTimeoutClass, [](Clip& c) {
    Clip* self = &c;
    c.setAction(c.totalFrames(), [self] {
      self->stop();
      DisplayObject* holder = self->parent();
      Clip* hc = holder ? holder->asClip() : nullptr;
      // A holder that is no clip or hosts no break is left alone; the time-out clip then merely
      // stops.
      if (auto* host = hc ? hc->behaviour<BreakHost>() : nullptr) host->breakOver();
    });
  });
}

}  // namespace rg
