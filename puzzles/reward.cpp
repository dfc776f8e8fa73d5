/*
 * Plays the celebration on a finished board and the star bursts. A reward clip waits on frame 1
 * until the board sends it to frame 2, whose action starts the siren, the cheers and the stars and
 * attaches the button handlers. From then on the switch toggles between off() and on(), which
 * share `sirenChannel_` with the back and forward buttons' handler and the destructor.
 */
#include "puzzles/reward.h"

#include "puzzles/names.h"

namespace rg {

namespace name = names::puzzles;

namespace {

constexpr double kStarSeconds = 5;
constexpr double kLightSeconds = 0.2;
constexpr int kSirenLoops = 9999;

}  // namespace

void burst(Runtime& rt, const Clip& holder, const StarMotion* stars, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    // Names count from 1 and rows from 0, so `stars[0]` moves star1. A missing star is skipped
    // without shifting the others' rows.
    auto star = Services::el(&holder, name::kStarStem + std::to_string(k + 1));
    if (!star) continue;
    // A star flies over the thumbnails, the picture and its switch without taking their touches.
    star->mouseEnabled = false;
    star->mouseChildren = false;
    const StarMotion& m = stars[k];
    TweenSpec t;
    t.duration = kStarSeconds;
    t.set(Prop::ScaleX, m.scale).set(Prop::ScaleY, m.scale).set(Prop::Rotation, m.rotation);
    // The zero is the horizontal acceleration. A negative `vy` sends the star up first, and the
    // positive `ay` then pulls it down.
    t.physics = Physics{m.vx, 0, m.vy, m.ay};
    rt.tweens().to(star, std::move(t));
  }
}

Reward::Reward(Services& services, Clip& clip, const RewardRow& row)
    : s_(services), clip_(clip), row_(row) {
  const auto guard = clip.guard();
  silenceSiren_ = Handler(
      [this](Event&) {
        if (sirenChannel_) s_.rt.sound().stop(*sirenChannel_);
      },
      guard);
  off_ = Handler([this](Event&) { off(); }, guard);
  on_ = Handler([this](Event&) { on(); }, guard);
  clip.setAction(1, [this] { clip_.stop(); });
  clip.setAction(2, [this] { celebrate(); });
}

Reward::~Reward() {
  if (sirenChannel_) s_.rt.sound().stop(*sirenChannel_);
  // The buttons belong to the puzzle screen, not to the reward, so the handler is taken off here;
  // a button that is already gone is skipped.
  if (auto b = backButton_.lock()) b->off(EventType::PointerDown, silenceSiren_);
  if (auto b = forwardButton_.lock()) b->off(EventType::PointerDown, silenceSiren_);
}

std::shared_ptr<DisplayObject> Reward::screenButton(const char* name) const {
  DisplayObject* board = clip_.parent();
  return Services::el(board ? board->parent() : nullptr, name);
}

void Reward::celebrate() {
  clip_.stop();
  auto& sound = s_.rt.sound();
  siren_ = sound.load(row_.siren);
  sirenChannel_ = sound.play(siren_, kSirenLoops);
  cheer_ = sound.load(name::kCheerSound);
  good_ = sound.load(name::kGoodSound);
  cheerChannel_ = sound.play(cheer_, 1);
  cheerChannel_ = sound.play(good_, 1);
  backButton_ = screenButton(name::kBack);
  forwardButton_ = screenButton(name::kForward);
  if (auto b = backButton_.lock()) b->on(EventType::PointerDown, silenceSiren_);
  if (auto b = forwardButton_.lock()) b->on(EventType::PointerDown, silenceSiren_);
  onDown(&clip_, name::kRewardSwitch, off_);
  burst(s_.rt, clip_, kRewardStars.data(), kRewardStars.size());
}

// Swaps the switch's handlers, so that the next press calls on() and one press never runs both.
void Reward::off() {
  offDown(&clip_, name::kRewardSwitch, off_);
  onDown(&clip_, name::kRewardSwitch, on_);
  if (sirenChannel_) s_.rt.sound().stop(*sirenChannel_);
  lights(0);
}

void Reward::on() {
  offDown(&clip_, name::kRewardSwitch, on_);
  onDown(&clip_, name::kRewardSwitch, off_);
  // Playing gives a new channel, which must replace the stopped one so that later stops reach the
  // siren now sounding.
  sirenChannel_ = s_.rt.sound().play(siren_, kSirenLoops);
  lights(1);
}

void Reward::lights(double alpha) {
  if (auto l = Services::el(&clip_, name::kRewardLights)) {
    TweenSpec t;
    t.duration = kLightSeconds;
    t.set(Prop::Alpha, alpha);
    s_.rt.tweens().to(l, std::move(t));
  }
}

void bindRewards(Services& services) {
  for (const RewardRow& row : kRewards) {
    // `row` may be captured by reference because `kRewards` lives as long as the program.
    services.rt.bind(row.reward, [&services, &row](Clip& c) {
      c.setBehaviour(std::make_unique<Reward>(services, c, row));
    });
  }
  // The star burst starts its ten stars each time it is shown.
  services.rt.bind(name::kBurst, [&services](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [&services, self] {
      burst(services.rt, *self, kBurstStars.data(), kBurstStars.size());
    });
  });
}

}  // namespace rg
