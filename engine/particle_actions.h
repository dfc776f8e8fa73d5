#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/platform.h"

namespace rg {

// The live particles of one emitter as parallel arrays: slot i of every array is one particle, and
// slots 0..size()-1 are alive; a dead particle's slot is taken by a living one. Storage only grows,
// so once an emitter has reached its steady number of particles, births and deaths allocate
// nothing.
class Particles {
 public:
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  std::size_t capacity() const { return x.size(); }

  // A new particle at the end, at rest at (px, py), age 0, energy, scale and alpha 1, not dead.
  std::size_t add(float px, float py);
  // Drops the particles marked dead. The order of the others changes; an emitter draws all its
  // particles in one colour, so their order never shows.
  void removeDead();
  void clear() { n_ = 0; }

  // Position and velocity are in the emitter's holder's units (velocity per second).
  std::vector<float> x, y, vx, vy;
  std::vector<float> age, lifetime;  // seconds
  std::vector<float> energy;         // 1 at birth down to 0 at death (set by Age)
  std::vector<float> scale, alpha;   // of the shared image
  std::vector<std::uint8_t> dead;

 private:
  std::size_t n_ = 0;
};

// The per-frame actions. Each runs over all live particles at once; an emitter runs its list in
// the order given, so an action sees what the earlier ones did this frame.

// Counts age up; a particle dies in the frame its age reaches its lifetime. Sets energy to the
// share of life left, which Fade and ScaleImage follow.
struct Age {};
// Advances the position by the velocity.
struct Move {};
// Drag proportional to speed: each frame the velocity is multiplied by (1 - k dt), never below
// 0. Over one second of 60 frames that is (1 - k/60)^60, within 0.005 % of (1 - k) for k = 0.01:
// drag 0.01 takes 1 % of the velocity away per second.
struct LinearDrag {
  double k = 0;
};
// Image scale from `from` at birth to `to` at death, linearly with energy.
struct ScaleImage {
  double from = 1, to = 1;
};
// Alpha from `from` at birth to `to` at death, linearly with energy.
struct Fade {
  double from = 1, to = 0;
};
// Each frame the velocity changes by a uniform random amount of up to x (horizontally) and y
// (vertically) units per second per second, either way: at most x dt and y dt per frame.
struct RandomDrift {
  double x = 0, y = 0;
};

using ParticleAction = std::variant<Age, Move, LinearDrag, ScaleImage, Fade, RandomDrift>;

// Runs one action over every live particle for a step of dt seconds.
void apply(const ParticleAction& action, Particles& p, double dt, Random& random);

}  // namespace rg
