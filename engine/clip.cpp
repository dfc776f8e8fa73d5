#include "engine/clip.h"

#include <algorithm>

namespace rg {

Clip::Clip(const Symbol* symbol, InstanceMaker* maker)
    : DisplayObject(Kind::Clip, symbol), maker_(maker) {
  const std::size_t n = symbol ? std::size_t(std::max(1, symbol->frames)) : 1;
  actions_.resize(n + 1);
  placed_.resize(symbol ? symbol->placements.size() : 0);
}

int Clip::totalFrames() const { return symbol() ? std::max(1, symbol()->frames) : 1; }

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
  if (frame >= 1 && frame <= totalFrames()) actions_[std::size_t(frame)] = std::move(a);
}

void Clip::setAction(const std::string& label, Action a) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) setAction(f, std::move(a));
}

void Clip::advance() {
  if (!playing_ || totalFrames() < 2) return;
  enter(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::start() {
  if (onArrive) onArrive(1);
  syncChildren(1);
  frame_ = 1;
  // Hold this clip alive while its own action may remove it from its holder.
  auto self = weak_from_this().lock();
  if (actions_[1]) {
    Action a = actions_[1];
    a();
  }
}

void Clip::enter(int frame) {
  if (frame == frame_) return;
  auto self = weak_from_this().lock();
  if (onArrive) onArrive(frame);
  syncChildren(frame);
  frame_ = frame;
  if (actions_[std::size_t(frame)]) {
    // Copy: the action may replace itself.
    Action a = actions_[std::size_t(frame)];
    a();
  }
}

void Clip::syncChildren(int frame) {
  if (!symbol()) return;
  const auto& placements = symbol()->placements;
  // Leave first, so names are free for the children that arrive.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    auto alive = placed_[i].lock();
    if (alive && !placements[i].onFrame(frame)) {
      if (alive->parent() == this) removeChild(alive.get());
      placed_[i].reset();
    }
  }
  for (std::size_t i = 0; i < placements.size(); ++i) {
    const Placement& p = placements[i];
    if (!p.onFrame(frame)) continue;
    if (frame_ != 0 && p.onFrame(frame_)) {
      // Still within the span: the same instance lives on, unless code took it away.
      auto alive = placed_[i].lock();
      if (alive && alive->parent() == this && p.animated()) {
        const PlacedState s = p.stateAt(frame);
        alive->x = s.x, alive->y = s.y, alive->scaleX = s.scaleX, alive->scaleY = s.scaleY;
        alive->rotation = s.rotation, alive->alpha = s.alpha;
      }
      continue;
    }
    auto made = maker_ ? maker_->make(p.symbol) : nullptr;
    if (!made) continue;  // a broken or missing symbol shows blank
    made->name = p.name;
    const PlacedState s = p.stateAt(frame);
    made->x = s.x, made->y = s.y, made->scaleX = s.scaleX, made->scaleY = s.scaleY;
    made->rotation = s.rotation, made->alpha = s.alpha;
    placed_[i] = made;
    insertTimelineChild(made, int(i));
    if (Clip* c = made->asClip()) c->start();
  }
}

}  // namespace rg
