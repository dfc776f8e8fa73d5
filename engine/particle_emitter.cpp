#include "engine/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/particle_renderer.h"

namespace rg {

Point DiscSector::sample(Random& random) const {
  // Area grows with the square of the radius: drawing r^2 evenly spreads points evenly.
  const double r2 = inner * inner + random.next() * (outer * outer - inner * inner);
  const double r = std::sqrt(std::max(0.0, r2));
  const double a = angleFrom + random.next() * (angleTo - angleFrom);
  return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

ParticleEmitter::ParticleEmitter(EmitterSettings settings, Random& seedSource)
    : DisplayObject(Kind::Particles, nullptr),
      settings_(std::move(settings)),
      random_(std::uint64_t(seedSource.next() * 9007199254740992.0)) {
  mouseEnabled = false;
  mouseChildren = false;
}

void ParticleEmitter::setCounter(Counter c) {
  // A rate that is not a finite positive number makes nothing (an infinite one would never end).
  counter_ = std::isfinite(c.perSecond) && c.perSecond > 0 ? c : Counter::none();
  credit_ = 0;
}

void ParticleEmitter::start() {
  if (running_) return;
  running_ = true;
  credit_ = 0;
}

void ParticleEmitter::stop() {
  running_ = false;
  if (particles_.empty()) return;
  particles_.clear();
  particlesChanged();
}

void ParticleEmitter::particlesChanged() {
  std::erase_if(shownBy_, [](const auto& r) { return r.expired(); });
  for (const auto& r : shownBy_) {
    if (auto shown = r.lock()) static_cast<ParticleRenderer&>(*shown).particlesChanged();
  }
}

void ParticleEmitter::update(double dt) {
  if (!running_) return;
  const bool had = !particles_.empty();
  if (counter_.perSecond > 0) {
    credit_ += counter_.perSecond * dt;
    // A rate that divides the frame rate adds up to whole particles, give or take rounding.
    const double due = std::floor(credit_ + 1e-9);
    credit_ -= due;
    for (double k = 0; k < due; ++k) birth();
  }
  for (const ParticleAction& a : settings_.actions) apply(a, particles_, dt, random_);
  particles_.removeDead();
  if (had || !particles_.empty()) particlesChanged();
}

void ParticleEmitter::birth() {
  const std::size_t i = particles_.add(float(x()), float(y()));
  const double from = settings_.lifetimeFrom, to = settings_.lifetimeTo;
  particles_.lifetime[i] = float(from + random_.next() * (to - from));
  const Point v = settings_.velocity.sample(random_);
  particles_.vx[i] = float(v.x);
  particles_.vy[i] = float(v.y);
}

}  // namespace rg
