/*
 * Hit-tests and draws pictures and text fields; a field without a symbol uses a default style.
 */
#include "engine/leaves.h"

#include "engine/canvas.h"

namespace rg {

bool Picture::ownHit(Point local) const {
  const Rect b = ownBounds();
  if (!b.contains(local)) return false;
  if (!shapes_) return true;
  // Bounds are stored less the origin, so adding it back gives the drawing's own units: local
  // (-10, 0) with origin (50, 50) asks about (40, 50).
  return shapes_->covers(svg(), {local.x + symbol()->origin.x, local.y + symbol()->origin.y});
}

void Picture::draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const {
  if (symbol()) canvas.drawing(*symbol(), m, c);
}

void TextField::draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const {
  if (!text_.empty()) canvas.text(style(), text_, m, c);
}

void TextField::setText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  contentChanged();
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
