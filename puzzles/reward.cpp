/*
 * Runs the reward of a finished board and the star bursts. Frame 1 holds still; frame 2 starts the
 * sounds and stars and puts `off_` on the switch, after which `off_` and `on_` replace each other
 * at each press. They share the siren's channel in `chkogut_` with the screen's two buttons and
 * the destructor, which also stop it.
 */
#include "puzzles/reward.h"

namespace rg {

namespace {

constexpr double kStarSeconds = 5;
constexpr double kLightSeconds = 0.2;
constexpr int kSirenLoops = 9999;

}  // namespace

void burst(Runtime& rt, const Clip& holder, const StarMotion* stars, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    // Names count from 1 and the table from 0, so `stars[0]` moves `star1`; a missing star is
    // skipped without shifting the others.
    auto star = Services::el(&holder, "star" + std::to_string(k + 1));
    if (!star) continue;
    const StarMotion& m = stars[k];
    TweenSpec t;
    t.duration = kStarSeconds;
    t.set(Prop::ScaleX, m.scale).set(Prop::ScaleY, m.scale).set(Prop::Rotation, m.rotation);
    // Negative `vy` is upward: with `vy` -200 and `ay` 600 a star rises for 200/600, about 0.33 s,
    // then falls.
    t.physics = Physics{m.vx, 0, m.vy, m.ay};
    rt.tweens().to(star, std::move(t));
  }
}

Reward::Reward(Services& services, Clip& clip, const RewardRow& row)
    : s_(services), clip_(clip), row_(row) {
  const auto guard = clip.guard();
  audiooff_ = Handler(
      [this](Event&) {
        if (chkogut_) s_.rt.sound().stop(*chkogut_);
      },
      guard);
  off_ = Handler([this](Event&) { off(); }, guard);
  on_ = Handler([this](Event&) { on(); }, guard);
  clip.setAction(1, [this] { clip_.stop(); });
  clip.setAction(2, [this] { celebrate(); });
}

Reward::~Reward() {
  if (chkogut_) s_.rt.sound().stop(*chkogut_);
  // The buttons are the screen's and can outlive this reward, so its handler is taken off them
  // here.
  if (auto b = btnback_.lock()) b->off(EventType::PointerDown, audiooff_);
  if (auto b = btnforward_.lock()) b->off(EventType::PointerDown, audiooff_);
}

std::shared_ptr<DisplayObject> Reward::screenButton(const char* name) const {
  DisplayObject* board = clip_.parent();
  return Services::el(board ? board->parent() : nullptr, name);
}

void Reward::celebrate() {
  clip_.stop();
  auto& sound = s_.rt.sound();
  kogutsnd_ = sound.load(row_.siren);
  chkogut_ = sound.play(kogutsnd_, kSirenLoops);
  cheer1snd_ = sound.load("sound/cheer.mp3");
  cheer2snd_ = sound.load("sound/good.mp3");
  chcheer_ = sound.play(cheer1snd_, 1);
  chcheer_ = sound.play(cheer2snd_, 1);
  btnback_ = screenButton("btnback");
  btnforward_ = screenButton("btnforward");
  if (auto b = btnback_.lock()) b->on(EventType::PointerDown, audiooff_);
  if (auto b = btnforward_.lock()) b->on(EventType::PointerDown, audiooff_);
  onDown(&clip_, "btnswitch", off_);
  burst(s_.rt, clip_, kRewardStars.data(), kRewardStars.size());
}

void Reward::off() {
  offDown(&clip_, "btnswitch", off_);
  onDown(&clip_, "btnswitch", on_);
  if (chkogut_) s_.rt.sound().stop(*chkogut_);
  lights(0);
}

void Reward::on() {
  offDown(&clip_, "btnswitch", on_);
  onDown(&clip_, "btnswitch", off_);
  // Play gives a new channel, which must replace the stopped one in `chkogut_` or nothing could
  // silence the siren later.
  chkogut_ = s_.rt.sound().play(kogutsnd_, kSirenLoops);
  lights(1);
}

void Reward::lights(double alpha) {
  if (auto l = Services::el(&clip_, "swiatla")) {
    TweenSpec t;
    t.duration = kLightSeconds;
    t.set(Prop::Alpha, alpha);
    s_.rt.tweens().to(l, std::move(t));
  }
}

void bindRewards(Services& services) {
  for (const RewardRow& row : kRewards) {
    // Capturing `row` by reference holds after the loop because `kRewards` has static storage;
    // `services` must outlive the binding.
    services.rt.bind(row.reward, [&services, &row](Clip& c) {
      c.setBehaviour(std::make_unique<Reward>(services, c, row));
    });
  }
  // The star burst starts its ten stars each time it is shown.
  services.rt.bind("gwiazdeczki", [&services](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [&services, self] {
      burst(services.rt, *self, kBurstStars.data(), kBurstStars.size());
    });
  });
}

}  // namespace rg
