#include "engine/clip.h"

#include <algorithm>

namespace rg {

Clip::Clip(const Symbol* symbol, InstanceMaker* maker)
    : DisplayObject(Kind::Clip, symbol), maker_(maker) {
  placed_.resize(symbol ? symbol->placements.size() : 0);
}

int Clip::totalFrames() const {
  return symbol() ? std::max(1, symbol()->frames) : 1;
}

const std::string& Clip::currentLabel() const {
  static const std::string none;
  return symbol() ? symbol()->labelAt(frame_) : none;
}

void Clip::gotoAndPlay(int frame) {
  playing_ = true;
  enter(std::clamp(frame, 1, totalFrames()));
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  enter(std::clamp(frame, 1, totalFrames()));
}

void Clip::gotoAndPlay(const std::string& label) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) gotoAndPlay(f);
}

void Clip::gotoAndStop(const std::string& label) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) gotoAndStop(f);
}

void Clip::setAction(int frame, Action a) {
  if (frame < 1 || frame > totalFrames()) return;
  for (auto& [f, existing] : actions_) {
    if (f == frame) {
      existing = std::move(a);
      return;
    }
  }
  actions_.emplace_back(frame, std::move(a));
}

void Clip::setAction(const std::string& label, Action a) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) setAction(f, std::move(a));
}

void Clip::advance() {
  if (!playing_ || totalFrames() < 2) return;
  // The caller holds this clip, so no extra reference is taken here.
  enterHeld(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::start() {
  if (onArrive) onArrive(1);
  syncChildren(1);
  frame_ = 1;
  // Hold this clip alive while its own action may remove it from its holder.
  auto self = weak_from_this().lock();
  runAction(1);
}

void Clip::enter(int frame) {
  if (frame == frame_) return;
  // Hold this clip alive while its own action may remove it from its holder.
  auto self = weak_from_this().lock();
  enterHeld(frame);
}

void Clip::enterHeld(int frame) {
  if (frame == frame_) return;
  if (onArrive) onArrive(frame);
  syncChildren(frame);
  frame_ = frame;
  runAction(frame);
}

void Clip::runAction(int frame) {
  for (const auto& [f, action] : actions_) {
    if (f != frame || !action) continue;
    // A copy: the action may replace itself.
    Action a = action;
    a();
    return;
  }
}

void Clip::syncChildren(int frame) {
  if (!symbol()) return;
  const auto& placements = symbol()->placements;
  if (placements.empty()) return;
  // A step to the next frame touches only what the symbol's index lists for it.
  if (frame_ != 0 && frame == frame_ + 1 && std::size_t(frame - 1) < symbol()->stepWork.size()) {
    const auto& work = symbol()->stepWork[std::size_t(frame - 1)];
    for (std::uint32_t i : work) {
      if (!placements[i].onFrame(frame)) syncPlacement(i, frame);
    }
    for (std::uint32_t i : work) {
      if (placements[i].onFrame(frame)) syncPlacement(i, frame);
    }
    if (symbol()->hasMasks && !work.empty()) linkMasks();
    return;
  }
  // Leave first, so names are free for the children that arrive.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (!placements[i].onFrame(frame)) syncPlacement(i, frame);
  }
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (placements[i].onFrame(frame)) syncPlacement(i, frame);
  }
  if (symbol()->hasMasks) linkMasks();
}

// Masks are linked once both children of a pair exist, whichever of them was made first.
void Clip::linkMasks() {
  const auto& placements = symbol()->placements;
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (placements[i].mask.empty()) continue;
    auto masked = placed_[i].lock();
    if (!masked || masked->parent() != this) continue;
    std::shared_ptr<DisplayObject> shape;
    for (std::size_t j = 0; j < placements.size() && !shape; ++j) {
      if (placements[j].name != placements[i].mask) continue;
      auto alive = placed_[j].lock();
      if (alive && alive->parent() == this) shape = alive;
    }
    if (shape) shape->isMask = true;
    masked->mask = shape;
  }
}

void Clip::syncPlacement(std::size_t i, int frame) {
  const Placement& p = symbol()->placements[i];
  if (!p.onFrame(frame)) {
    if (auto alive = placed_[i].lock()) {
      if (alive->parent() == this) removeChild(alive.get());
    }
    placed_[i].reset();
    return;
  }
  if (frame_ != 0 && p.onFrame(frame_)) {
    // Still within the span: the same instance lives on, unless code took it away.
    if (!p.animated()) return;
    auto alive = placed_[i].lock();
    if (alive && alive->parent() == this) {
      const PlacedState s = p.stateAt(frame);
      alive->x = s.x, alive->y = s.y, alive->scaleX = s.scaleX, alive->scaleY = s.scaleY;
      alive->rotation = s.rotation, alive->alpha = s.alpha;
    }
    return;
  }
  auto made = maker_ ? maker_->make(p.symbol) : nullptr;
  if (!made) return;  // a broken or missing symbol shows blank
  made->name = p.name;
  const PlacedState s = p.stateAt(frame);
  made->x = s.x, made->y = s.y, made->scaleX = s.scaleX, made->scaleY = s.scaleY;
  made->rotation = s.rotation, made->alpha = s.alpha;
  placed_[i] = made;
  insertTimelineChild(made, int(i));
  if (Clip* c = made->asClip()) c->start();
}

}  // namespace rg
