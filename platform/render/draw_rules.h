// What the GPU and the CPU renderers must agree on to draw the same pixels: which elements show,
// with which matrix and colour, and the scale at which a drawing is rasterized for them.
#pragma once

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/canvas.h"
#include "engine/display_object.h"
#include "engine/geometry.h"

namespace rg {

// An element's matrix and colour from its holder's; false when nothing of it can show (a mask is
// drawn only as the stencil of what it masks).
inline bool inherit(const DisplayObject& o, const Affine& parent, const ColorTransform& parentColor,
                    Affine& m, ColorTransform& c) {
  if (o.isMask()) return false;
  ColorTransform mine = o.color();
  mine.am *= o.alpha();
  c = parentColor.concat(mine);
  if (!(c.am > 0)) return false;
  m = parent * o.localMatrix();
  return m.invertible();
}

// How far one own unit stretches on screen along the matrix's longer axis, in pixels.
inline double pixelScale(const Affine& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// The largest scale any triangle of a mesh shows its drawing at, `at` holding the points where
// they land on the target. 0 for a mesh that draws nothing: degenerate, or broken (an index past
// its points, which must never be read).
inline double meshScale(std::span<const MeshPoint> points, std::span<const int> triangles,
                        std::span<const Point> at) {
  double scale = 0;
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int k[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
    if (std::any_of(k, k + 3, [&](int n) { return n < 0 || std::size_t(n) >= points.size(); })) {
      return 0;
    }
    const Point a0 = points[k[0]].art, a1 = points[k[1]].art, a2 = points[k[2]].art;
    const Point p0 = at[k[0]], p1 = at[k[1]], p2 = at[k[2]];
    const Affine art2{a1.x - a0.x, a1.y - a0.y, a2.x - a0.x, a2.y - a0.y, 0, 0};
    if (!art2.invertible()) continue;
    const Affine px{p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, 0, 0};
    scale = std::max(scale, pixelScale(px * art2.inverse()));
  }
  return scale;
}

}  // namespace rg
