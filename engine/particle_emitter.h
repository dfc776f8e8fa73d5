#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "engine/geometry.h"
#include "engine/particle_actions.h"
#include "engine/platform.h"

namespace rg {

class ParticleRenderer;

// How many particles are born: a steady number per second, or none.
struct Counter {
  double perSecond = 0;

  static Counter steady(double perSecond) { return {perSecond}; }
  static Counter none() { return {}; }
  bool operator==(const Counter&) const = default;
};

// The part of an annulus between two angles, around a centre. Angles are in radians from the
// positive x axis; y grows downwards, so negative angles point up.
struct DiscSector {
  Point centre;
  double outer = 0, inner = 0;
  double angleFrom = 0, angleTo = 0;

  // A point spread evenly over the sector's area (the radius is drawn so that equal areas are
  // equally likely, not equal radii), from two draws of `random`.
  Point sample(Random& random) const;
};

// What an emitter makes and how its particles live.
struct EmitterSettings {
  double lifetimeFrom = 1, lifetimeTo = 1;  // each particle's lifetime, uniform in this range (s)
  DiscSector velocity;                      // initial velocity, units per second
  std::string image;                        // one library drawing shared by every particle
  std::uint32_t colour = 0xffffff;          // 0xRRGGBB: the image is drawn in this colour
  std::vector<ParticleAction> actions;      // run in this order every frame
};

// A source of particles placed in a holder: its x and y are where particles are born, in the
// holder's units, and the particles then move in those units on their own (moving the emitter
// later does not carry the living along). It draws nothing and is never a touch target; a
// ParticleRenderer moves it on each frame and draws its particles, and is marked changed whenever
// they are born, move or die.
class ParticleEmitter : public DisplayObject {
 public:
  // Takes one draw of `seedSource` to seed its own generator, so every run with the same app seed
  // makes the same particles, and no other user of the source is disturbed frame by frame.
  ParticleEmitter(EmitterSettings settings, Random& seedSource);

  const EmitterSettings& settings() const { return settings_; }

  // Takes effect at once, running or not; the living particles are not touched. Births of the
  // new counter start counting from this moment.
  void setCounter(Counter c);
  const Counter& counter() const { return counter_; }

  // Starts emitting; on a running emitter does nothing (its particles and timing go on).
  void start();
  // Ends the emitter: no more births, and the living particles are gone at once. To let them
  // live out their lives, set the counter to none instead.
  void stop();
  bool running() const { return running_; }

  // One frame of dt seconds: births of the counter, then the actions in their order over every
  // live particle (the newborn included), then the dead are dropped. A stopped emitter does
  // nothing.
  void update(double dt = 1.0 / 60);

  const Particles& particles() const { return particles_; }
  std::size_t alive() const { return particles_.size(); }

  // For the renderer: whether this emitter has been moved on in the frame with this serial.
  bool steppedIn(std::uint64_t frame) const { return frame == lastFrame_; }
  void markStepped(std::uint64_t frame) { lastFrame_ = frame; }

 private:
  friend class ParticleRenderer;  // tells the emitter that it draws its particles
  void birth();
  // Marks every renderer that draws these particles.
  void particlesChanged();

  std::vector<std::weak_ptr<DisplayObject>> shownBy_;  // the renderers that draw them

  EmitterSettings settings_;
  Random random_;
  Counter counter_;
  double credit_ = 0;  // births owed by the counter, in particles
  bool running_ = false;
  Particles particles_;
  std::uint64_t lastFrame_ = ~std::uint64_t{0};
};

}  // namespace rg
