#include "engine/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"

namespace rg {

ParticleRenderer::ParticleRenderer(Rect area)
    : DisplayObject(Kind::Particles, nullptr), area_(area) {
  mouseEnabled = false;
  mouseChildren = false;
}

std::shared_ptr<ParticleRenderer> ParticleRenderer::make(Runtime& rt, Rect area) {
  auto r = std::make_shared<ParticleRenderer>(area);
  ParticleRenderer* self = r.get();  // the guard keeps it alive for the call
  rt.frames().on(EventType::EnterFrame, Handler(
                                            [self, &rt](Event&) {
                                              if (self->onStage()) self->step(rt.now());
                                            },
                                            r));
  return r;
}

void ParticleRenderer::add(std::shared_ptr<ParticleEmitter> e) {
  if (!e || std::find(emitters_.begin(), emitters_.end(), e) != emitters_.end()) return;
  emitters_.push_back(std::move(e));
}

void ParticleRenderer::remove(const ParticleEmitter* e) {
  std::erase_if(emitters_, [e](const auto& p) { return p.get() == e; });
}

std::size_t ParticleRenderer::alive() const {
  std::size_t n = 0;
  for (const auto& e : emitters_) n += e->alive();
  return n;
}

void ParticleRenderer::step(std::uint64_t frame) {
  for (const auto& e : emitters_) {
    if (e->steppedIn(frame)) continue;
    e->markStepped(frame);
    e->update();
  }
}

const std::vector<ParticleBatch>& ParticleRenderer::batches() const {
  copies_.clear();
  batches_.clear();
  const Affine mine = worldMatrix();
  if (!mine.invertible()) return batches_;
  const Affine toMine = mine.inverse();
  for (const auto& e : emitters_) {
    // The emitter's particles live in its holder's units.
    const DisplayObject* holder = e->parent();
    const Affine m = !holder || holder == this ? Affine{} : toMine * holder->worldMatrix();
    const float grow = float(std::sqrt(std::abs(m.determinant())));
    const Particles& p = e->particles();
    const std::size_t first = copies_.size();
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point at = m.apply(Point{p.x[i], p.y[i]});
      if (!area_.contains(at) || p.alpha[i] <= 0) continue;
      copies_.push_back(
          {float(at.x), float(at.y), p.scale[i] * grow, p.alpha[i], e->settings().colour});
    }
    const std::size_t count = copies_.size() - first;
    if (count == 0) continue;
    const std::string_view image = e->settings().image;
    if (!batches_.empty() && batches_.back().image == image) {
      batches_.back().count += count;  // consecutive emitters of one image share a batch
    } else {
      batches_.push_back({image, first, count});
    }
  }
  return batches_;
}

std::optional<std::size_t> particlesAlive(const DisplayObject& el) {
  if (el.kind() != DisplayObject::Kind::Particles) return std::nullopt;
  if (auto* r = dynamic_cast<const ParticleRenderer*>(&el)) return r->alive();
  if (auto* e = dynamic_cast<const ParticleEmitter*>(&el)) return e->alive();
  return std::nullopt;
}

}  // namespace rg
