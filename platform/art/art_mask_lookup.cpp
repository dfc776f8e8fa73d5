// Reading the hit-test masks, the same whichever rasterizer made them: a mask is runs of equal
// alpha per row, sampled between pixel centres.
#include <algorithm>

#include "platform/art/art_shapes.h"

namespace rg {

std::uint8_t SvgArtShapes::Mask::at(int x, int y) const {
  const auto first = runs.begin() + rows[std::size_t(y)];
  const auto last = runs.begin() + rows[std::size_t(y) + 1];
  const auto run =
      std::upper_bound(first, last, x, [](int px, const Run& r) { return px < int(r.end); });
  return run == last ? 0 : run->alpha;
}

std::size_t SvgArtShapes::maskBytes() const {
  std::size_t n = 0;
  for (const auto& [svg, m] : masks_) {
    n += m.rows.size() * sizeof(std::uint32_t) + m.runs.size() * sizeof(Run);
  }
  return n;
}

bool SvgArtShapes::covers(const std::string& svg, Point p) {
  const Rect e = extent(svg);
  if (e.empty() || !e.contains(p)) return false;
  const Mask* m = mask(svg);
  if (!m) return false;
  // Bilinear between pixel centres, so a coarse mask still follows the edge closely.
  const double fx = std::clamp(p.x * m->scale - 0.5, 0.0, double(m->width - 1));
  const double fy = std::clamp(p.y * m->scale - 0.5, 0.0, double(m->height - 1));
  const int x0 = int(fx), y0 = int(fy);
  const int x1 = std::min(x0 + 1, m->width - 1), y1 = std::min(y0 + 1, m->height - 1);
  const double tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) { return m->at(x, y); };
  const double top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
  const double bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
  return (top * (1 - ty) + bottom * ty) / 255.0 >= kCoverage;
}

}  // namespace rg
