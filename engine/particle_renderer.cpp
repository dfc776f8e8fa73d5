/*
 * Steps a set of shared emitters once per frame and turns their live particles into sprite runs
 * for the canvas. The enter-frame handler set up at creation calls the step with the current tick,
 * but only while the renderer is on the stage. Drawing is separate: it rebuilds the batches from
 * the emitters' current state, then submits one sprite call per run. The batch list and the copy
 * list are shared scratch storage, filled together and valid until the next rebuild.
 */
#include "engine/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/runtime.h"

namespace rg {

ParticleRenderer::ParticleRenderer(Key, Rect area)
    : DisplayObject(Kind::Particles, nullptr), area_(area) {
  mouseEnabled = false;
  mouseChildren = false;
}

std::shared_ptr<ParticleRenderer> ParticleRenderer::make(Runtime& rt, Rect area) {
  auto r = std::make_shared<ParticleRenderer>(Key{}, area);
  r->library_ = &rt.library();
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
  // The back-reference is weak, so emitter and renderer do not keep each other alive in a cycle.
  e->shownBy_.push_back(weak_from_this());
  emitters_.push_back(std::move(e));
  contentChanged();
}

void ParticleRenderer::remove(const ParticleEmitter* e) {
  auto it =
      std::find_if(emitters_.begin(), emitters_.end(), [e](const auto& p) { return p.get() == e; });
  if (it == emitters_.end()) return;
  // Must come before the erase below, which may release the last reference to the emitter. It also
  // sweeps out entries of renderers that have gone.
  std::erase_if((*it)->shownBy_,
                [this](const auto& r) { return r.expired() || r.lock().get() == this; });
  emitters_.erase(it);
  contentChanged();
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
  // A renderer scaled to zero has no inverse; both lists are already empty here, so they still
  // agree.
  if (!mine.invertible()) return batches_;
  const Affine toMine = mine.inverse();
  std::size_t total = 0;
  for (const auto& e : emitters_) total += e->alive();
  copies_.resize(total);  // keeps its storage from frame to frame
  std::size_t used = 0;
  // Locals, so the loop keeps them in registers instead of reloading them past each store.
  const float ax0 = float(area_.x0), ay0 = float(area_.y0), ax1 = float(area_.x1),
              ay1 = float(area_.y1);
  for (const auto& e : emitters_) {
    // The emitter's particles live in its holder's units.
    const DisplayObject* holder = e->parent();
    const Affine m = !holder || holder == this ? Affine{} : toMine * holder->worldMatrix();
    const float a = float(m.a), b = float(m.b), c = float(m.c), d = float(m.d), tx = float(m.tx),
                ty = float(m.ty);
    // One size factor for a possibly uneven transform: scales of 2 and 8 give a determinant of 16
    // and a factor of 4. A mirror's negative sign is dropped.
    const float grow = float(std::sqrt(std::abs(m.determinant())));
    const std::uint32_t colour = e->settings().colour;
    const Particles& p = e->particles();
    const std::size_t first = used;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const float x = a * p.x[i] + c * p.y[i] + tx, y = b * p.x[i] + d * p.y[i] + ty;
      // Written as a negated test so that NaN coordinates or alpha are skipped too; centres
      // exactly on the edge stay.
      if (!(x >= ax0 && x <= ax1 && y >= ay0 && y <= ay1) || !(p.alpha[i] > 0)) continue;
      copies_[used++] = {x, y, p.scale[i] * grow, p.alpha[i], colour};
    }
    const std::size_t count = used - first;
    if (count == 0) continue;
    const std::string_view image = e->settings().image;
    // Visible counts of 3 and 2 for one image, then 4 for another, give runs (0, 5) and (5, 4).
    // Only neighbours merge, which keeps the drawing order.
    if (!batches_.empty() && batches_.back().image == image) {
      batches_.back().count += count;  // consecutive emitters of one image share a batch
    } else {
      batches_.push_back({image, first, count});
    }
  }
  copies_.resize(used);
  return batches_;
}

void ParticleRenderer::draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const {
  // Must run before the copies are read, since it refills them.
  const auto& runs = batches();
  sprites_.resize(copies_.size());
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    const ParticleCopy& p = copies_[i];
    sprites_[i] = {p.x, p.y, p.scale, 0, p.alpha, p.colour};
  }
  for (const ParticleBatch& b : runs) {
    const Symbol* art = library_ ? library_->find(std::string(b.image)) : nullptr;
    if (!art || art->kind != SymbolKind::Art) continue;  // a missing image draws nothing
    canvas.sprites(*art, std::span<const Sprite>(sprites_).subspan(b.first, b.count), m, c);
  }
}

std::optional<std::size_t> particlesAlive(const DisplayObject& el) {
  // A particles element of neither class yields no value rather than zero.
  if (el.kind() != DisplayObject::Kind::Particles) return std::nullopt;
  if (auto* r = dynamic_cast<const ParticleRenderer*>(&el)) return r->alive();
  if (auto* e = dynamic_cast<const ParticleEmitter*>(&el)) return e->alive();
  return std::nullopt;
}

}  // namespace rg
