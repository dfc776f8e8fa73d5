#include "engine/particle_actions.h"

#include <algorithm>

namespace rg {

std::size_t Particles::add(float px, float py) {
  if (n_ == x.size()) {
    for (auto* a : {&x, &y, &vx, &vy, &age, &lifetime, &energy, &scale, &alpha}) a->push_back(0);
    dead.push_back(0);
  }
  const std::size_t i = n_++;
  x[i] = px;
  y[i] = py;
  vx[i] = vy[i] = age[i] = lifetime[i] = 0;
  energy[i] = scale[i] = alpha[i] = 1;
  dead[i] = 0;
  return i;
}

void Particles::removeDead() {
  // The last live particle fills each dead slot: the cost is the deaths, not the living (the
  // oldest die first, so keeping birth order would move nearly every particle every frame).
  std::size_t i = 0;
  while (i < n_) {
    if (!dead[i]) {
      ++i;
      continue;
    }
    const std::size_t last = --n_;
    if (i != last) {
      for (auto* a : {&x, &y, &vx, &vy, &age, &lifetime, &energy, &scale, &alpha}) {
        (*a)[i] = (*a)[last];
      }
      dead[i] = dead[last];
    }
  }
}

namespace {

// Float steps of 1/60 land a hair short of a lifetime that is a whole number of frames.
constexpr float kAgeSlack = 1e-5f;

struct Apply {
  Particles& p;
  const float dt;
  Random& random;

  void operator()(const Age&) const {
    for (std::size_t i = 0; i < p.size(); ++i) {
      p.age[i] += dt;
      if (p.age[i] + kAgeSlack >= p.lifetime[i]) {
        p.energy[i] = 0;
        p.dead[i] = 1;
      } else {
        p.energy[i] = 1 - p.age[i] / p.lifetime[i];
      }
    }
  }
  void operator()(const Move&) const {
    for (std::size_t i = 0; i < p.size(); ++i) {
      p.x[i] += p.vx[i] * dt;
      p.y[i] += p.vy[i] * dt;
    }
  }
  void operator()(const LinearDrag& a) const {
    const float keep = std::max(0.0f, 1 - float(a.k) * dt);
    for (std::size_t i = 0; i < p.size(); ++i) {
      p.vx[i] *= keep;
      p.vy[i] *= keep;
    }
  }
  void operator()(const ScaleImage& a) const {
    const float to = float(a.to), span = float(a.from - a.to);
    for (std::size_t i = 0; i < p.size(); ++i) p.scale[i] = to + span * p.energy[i];
  }
  void operator()(const Fade& a) const {
    const float to = float(a.to), span = float(a.from - a.to);
    for (std::size_t i = 0; i < p.size(); ++i) p.alpha[i] = to + span * p.energy[i];
  }
  void operator()(const RandomDrift& a) const {
    // next() is in [0, 1): (next() - 0.5) * 2 is in [-1, 1).
    const double sx = 2 * a.x * dt, sy = 2 * a.y * dt;
    for (std::size_t i = 0; i < p.size(); ++i) {
      p.vx[i] += float((random.next() - 0.5) * sx);
      p.vy[i] += float((random.next() - 0.5) * sy);
    }
  }
};

}  // namespace

void apply(const ParticleAction& action, Particles& p, double dt, Random& random) {
  std::visit(Apply{p, float(dt), random}, action);
}

}  // namespace rg
