#include "guide/guide_pulse.h"

#include "guide/names.h"

namespace rg {

namespace name = names::guide;

namespace {

// The flashes: each step fades the glow to its alpha over 0.3 s after its delay, and the next
// starts from its end; after the last the wait begins again.
struct FlashStep {
  double alpha;
  double delay;
};
constexpr FlashStep kFlashes[] = {{0.7, 0}, {0, 0.1}, {0.7, 0.1}, {0, 0.1}, {0.7, 0.1}, {0, 0.1}};
constexpr double kFade = 0.3;

}  // namespace

GuidePulse::GuidePulse(Services& services, Clip& clip) : services_(services), clip_(clip) {
  clip.setAction(1, [this] {
    clip_.stop();
    glowAlpha(0);
  });
  clip.setAction(kWait, [this] { glowAlpha(0); });
  clip.setAction(kFlash, [this] {
    clip_.stop();
    step(0);
  });
}

void GuidePulse::step(std::size_t i) {
  auto glow = Services::el(&clip_, name::kGlow);
  if (!glow) return;
  if (i == std::size(kFlashes)) {
    clip_.gotoAndPlay(kWait);
    return;
  }
  TweenSpec t;
  t.duration = kFade;
  t.delay = kFlashes[i].delay;
  t.set(Prop::Alpha, kFlashes[i].alpha);
  t.guard = clip_.guard();
  t.onComplete = [this, i] { step(i + 1); };
  services_.rt.tweens().to(glow, std::move(t));
}

void GuidePulse::rest() {
  clip_.gotoAndStop(1);
  if (auto glow = Services::el(&clip_, name::kGlow)) services_.rt.tweens().cancel(glow.get());
  glowAlpha(0);
}

void GuidePulse::glowAlpha(double a) {
  if (auto glow = Services::el(&clip_, name::kGlow)) glow->setAlpha(a);
}

}  // namespace rg
