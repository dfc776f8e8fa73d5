/*
 * Moves the numbers of targets frame by frame, along eased tracks or under constant acceleration.
 * A new tween first takes its properties from older tweens of the same target, then joins one
 * vector, which is indexed by target address; `advance()` steps the live entries, applies them and
 * runs the completion of those that end. Ended entries are only marked dead, because the index
 * holds positions that must stay valid until `compact()` drops them and rebuilds it.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/event.h"

namespace rg {

int secondsToTicks(double seconds) {
  // The negated test also sends NaN to 0. Positive times round to the nearest tick: 0.3 s gives
  // 18, 0.005 s gives 0.
  if (!(seconds > 0)) return 0;
  return int(std::lround(seconds * TweenSet::kTicksPerSecond));
}

void TweenSet::to(const std::shared_ptr<Tweenable>& target, TweenSpec spec) {
  if (!target) return;
  Tween t;
  t.target = target;
  t.key = target.get();
  for (const auto& [p, v] : spec.to) t.tracks.push_back({p, 0, v, true});
  t.physics = spec.physics;
  t.physicsLive = spec.physics.has_value();
  t.delayTicks = secondsToTicks(spec.delay);
  t.durationTicks = secondsToTicks(spec.duration);
  t.ease = spec.ease;
  t.onComplete = std::move(spec.onComplete);
  t.guard = std::move(spec.guard);
  // Noted now because later an expired guard and one never set both lock to null.
  t.guarded = hasOwner(t.guard);
  overwrite(t.key, t);
  // Without a delay the start values are read here; otherwise `advance()` reads them when the
  // delay runs out.
  if (t.delayTicks == 0) begin(t, *target);
  // With no time to run, the tween ends inside this call, completion included, and never enters
  // the vector.
  if (t.delayTicks == 0 && t.durationTicks == 0) {
    apply(t, *target);
    finish(t);
    return;
  }
  byTarget_[t.key].push_back(tweens_.size());
  tweens_.push_back(std::move(t));
}

void TweenSet::overwrite(const Tweenable* key, const Tween& incoming) {
  auto it = byTarget_.find(key);
  if (it == byTarget_.end()) return;
  auto takes = [&](Prop p) {
    if (incoming.physics && (p == Prop::X || p == Prop::Y)) return true;
    return std::any_of(incoming.tracks.begin(), incoming.tracks.end(),
                       [&](const Track& tr) { return tr.prop == p; });
  };
  for (std::size_t i : it->second) {
    Tween& old = tweens_[i];
    if (old.dead || old.key != key) continue;
    for (Track& tr : old.tracks) {
      if (tr.live && takes(tr.prop)) tr.live = false;
    }
    // Physics drives x and y as a pair, so a new tween of either one stops both.
    if (old.physicsLive) {
      const bool xy =
          incoming.physics ||
          std::any_of(incoming.tracks.begin(), incoming.tracks.end(),
                      [](const Track& tr) { return tr.prop == Prop::X || tr.prop == Prop::Y; });
      if (xy) old.physicsLive = false;
    }
    const bool anyLive = old.physicsLive || std::any_of(old.tracks.begin(), old.tracks.end(),
                                                        [](const Track& tr) { return tr.live; });
    // A tween that keeps one live track runs on and still completes; one that has lost them all
    // dies without its completion.
    if (!anyLive) {
      old.dead = true;
      ++deadCount_;
    }
  }
}

void TweenSet::begin(Tween& t, Tweenable& target) {
  t.started = true;
  for (Track& tr : t.tracks) tr.from = target.get(tr.prop);
  if (t.physics) {
    // Physics keeps its start point in the tracks' spare slots.
    t.tracks.push_back({Prop::X, target.get(Prop::X), 0, false});
    t.tracks.push_back({Prop::Y, target.get(Prop::Y), 0, false});
  }
}

void TweenSet::apply(Tween& t, Tweenable& target) {
  const int run = t.elapsed - t.delayTicks;
  const double frac =
      t.durationTicks == 0 ? 1.0 : std::clamp(double(run) / t.durationTicks, 0.0, 1.0);
  // The curve is bypassed at the end, so the last step uses the full distance. With delay 6,
  // duration 30 and elapsed 21, `run` is 15 and `frac` 0.5.
  const double k = frac >= 1.0 ? 1.0 : ease(t.ease, frac);
  const std::size_t n = t.tracks.size() - (t.physics ? 2 : 0);
  for (std::size_t i = 0; i < n; ++i) {
    const Track& tr = t.tracks[i];
    if (tr.live) target.set(tr.prop, tr.from + (tr.end - tr.from) * k);
  }
  if (t.physics && t.physicsLive) {
    const double s = double(std::max(0, run)) / kTicksPerSecond;
    const Physics& p = *t.physics;
    target.set(Prop::X, t.tracks[n].from + p.vx * s + 0.5 * p.ax * s * s);
    target.set(Prop::Y, t.tracks[n + 1].from + p.vy * s + 0.5 * p.ay * s * s);
  }
}

void TweenSet::finish(Tween& t) {
  if (!t.onComplete) return;
  // Held for the whole call: the completion may remove the guard's owner.
  const auto hold = t.guard.lock();
  if (t.guarded && !hold) return;
  auto done = std::move(t.onComplete);
  t.onComplete = nullptr;
  done();
}

void TweenSet::advance() {
  advancing_ = true;
  const std::size_t n = tweens_.size();  // tweens made during this pass wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (tweens_[i].dead) continue;
    auto target = tweens_[i].target.lock();
    if (!target) {
      tweens_[i].dead = true;
      ++deadCount_;
      continue;
    }
    Tween& t = tweens_[i];
    ++t.elapsed;
    if (!t.started) {
      // The pass that reaches the delay also begins and applies the tween, with `run` at 0: delay
      // 6 and duration 18 end on pass 24.
      if (t.elapsed < t.delayTicks) continue;
      begin(t, *target);
    }
    apply(t, *target);
    if (t.elapsed >= t.delayTicks + t.durationTicks) {
      t.dead = true;
      ++deadCount_;
      // The completion may add tweens, which can move the vector: take what it needs first.
      Tween done = std::move(tweens_[i]);
      tweens_[i].dead = true;
      tweens_[i].key = done.key;
      finish(done);
    }
  }
  advancing_ = false;
  compact();
}

void TweenSet::compact() {
  if (deadCount_ == 0) return;
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  deadCount_ = 0;
  byTarget_.clear();
  for (std::size_t i = 0; i < tweens_.size(); ++i) byTarget_[tweens_[i].key].push_back(i);
}

// The properties stay at their last values and no completion runs.
void TweenSet::cancel(const Tweenable* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (std::size_t i : it->second) {
    if (!tweens_[i].dead && tweens_[i].key == target) {
      tweens_[i].dead = true;
      ++deadCount_;
    }
  }
  // Compacting during a pass would shift the positions `advance()` is walking, so there it waits
  // for the end of the pass.
  if (!advancing_) compact();
}

void TweenSet::cancelAll() {
  for (auto& t : tweens_) {
    if (!t.dead) {
      t.dead = true;
      ++deadCount_;
    }
  }
  if (!advancing_) compact();
}

bool TweenSet::running(const Tweenable* target, Prop p) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return false;
  for (std::size_t i : it->second) {
    const Tween& t = tweens_[i];
    if (t.dead || t.key != target) continue;
    if (t.physicsLive && (p == Prop::X || p == Prop::Y)) return true;
    // The two spare physics slots exist only once `begin()` has run. A tween still waiting out its
    // delay counts as running.
    const std::size_t n = t.tracks.size() - (t.physics && t.started ? 2 : 0);
    for (std::size_t k = 0; k < n; ++k) {
      if (t.tracks[k].live && t.tracks[k].prop == p) return true;
    }
  }
  return false;
}

std::size_t TweenSet::size() const {
  return std::size_t(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

}  // namespace rg
