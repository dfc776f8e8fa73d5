#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/display_object.h"
#include "engine/particle_emitter.h"

namespace rg {

class Library;
class Runtime;

// One particle as drawn: a copy of its emitter's shared image centred at (x, y) in the
// renderer's units, scaled, with its alpha, in the emitter's colour.
struct ParticleCopy {
  float x = 0, y = 0;
  float scale = 1;
  float alpha = 1;
  std::uint32_t colour = 0xffffff;  // 0xRRGGBB
};

// A run of copies of one drawing, drawn in order: one batch of quads over one texture.
struct ParticleBatch {
  std::string_view image;            // library drawing name, owned by an emitter's settings
  std::size_t first = 0, count = 0;  // into ParticleRenderer::copies()
};

// Draws the particles of its emitters inside a rectangle of its own units. It moves every emitter
// on once at the start of each frame the clock runs (through the runtime's per-frame hook, so
// nothing moves while the clock's rate is 0), while it is on the stage, as clips do. It is never a
// touch target and its particles take no part in bounds: smoke around a vehicle does not move
// the vehicle's centre or its hit area.
class ParticleRenderer : public DisplayObject {
 public:
  // `area` is in the renderer's own units; particles whose centre lies outside it are not drawn.
  static std::shared_ptr<ParticleRenderer> make(Runtime& rt, Rect area);

  // Emitters are drawn in the order added, the first one lowest. Adding one twice does nothing.
  // The renderer keeps them alive; they may be in the display tree too (where their position is
  // in their holder's units) or nowhere (their position is then in the renderer's units). An
  // emitter marks the renderers that draw it whenever its particles change.
  void add(std::shared_ptr<ParticleEmitter> e);
  void remove(const ParticleEmitter* e);
  const std::vector<std::shared_ptr<ParticleEmitter>>& emitters() const { return emitters_; }

  const Rect& area() const { return area_; }
  std::size_t alive() const;

  // Moves every emitter on by one frame, unless it has been already in this frame (an emitter
  // shared by two renderers still moves once).
  void step(std::uint64_t frame);

  // The particles to draw now, mapped into the renderer's units and culled to its area, as runs
  // of one image each, in drawing order. Rebuilt on each call into storage that is reused.
  const std::vector<ParticleBatch>& batches() const;
  const std::vector<ParticleCopy>& copies() const { return copies_; }
  // Each batch as one sprite batch of its library drawing.
  void draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const override;

  // Only make() holds the key: the per-frame hook needs a guard on a shared instance.
  class Key {
    friend class ParticleRenderer;
    Key() = default;
  };
  ParticleRenderer(Key, Rect area);

 private:
  friend class ParticleEmitter;
  // Its emitters' particles were born, moved or died.
  void particlesChanged() { contentChanged(); }

  Rect area_;
  const Library* library_ = nullptr;  // observer; outlives the display tree
  std::vector<std::shared_ptr<ParticleEmitter>> emitters_;
  mutable std::vector<Sprite> sprites_;
  mutable std::vector<ParticleCopy> copies_;
  mutable std::vector<ParticleBatch> batches_;
};

// The particles alive now in an emitter or a renderer (the sum of its emitters); none for any
// other element.
std::optional<std::size_t> particlesAlive(const DisplayObject& el);

}  // namespace rg
