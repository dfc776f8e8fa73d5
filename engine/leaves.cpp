#include "engine/leaves.h"

namespace rg {

bool Picture::ownHit(Point local) const {
  const Rect b = ownBounds();
  if (!b.contains(local)) return false;
  if (!shapes_) return true;
  return shapes_->covers(svg(), {local.x + symbol()->origin.x, local.y + symbol()->origin.y});
}

Rect TextField::ownBounds() const {
  const TextStyle& s = style();
  return {0, 0, s.width, s.height};
}

const TextStyle& TextField::style() const {
  static const TextStyle plain;
  return symbol() ? symbol()->text : plain;
}

}  // namespace rg
