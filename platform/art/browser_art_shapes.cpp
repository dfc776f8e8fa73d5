// Shapes of drawings for hit tests, from the browser's rasters: the same masks as with librsvg,
// their alpha read off a raster that the page draws.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/art/art_shapes.h"
#include "platform/art/raster.h"
#include "platform/art/raster_pixels.h"

// clang-format off
// The drawing's size from the build's table, known before the drawing itself has arrived.
EM_JS(int, rg_art_size, (const char* path, double* w, double* h), {
  const art = Module.rgArt && Module.rgArt.get(UTF8ToString(path));
  if (!art || !(art.w > 0) || !(art.h > 0) || art.broken) return 0;
  HEAPF64[w >> 3] = art.w;
  HEAPF64[h >> 3] = art.h;
  return 1;
});
// clang-format on

namespace rg {

// Sizes come from the build's table (the drawing's own size as the desktop reads it), so that the
// library lays out every symbol at launch while the drawings are still downloading, and asking a
// size fetches nothing ahead of the drawings a screen shows.
Rect SvgArtShapes::extent(const std::string& svg) {
  double w = 0, h = 0;
  const std::string path = (std::filesystem::path(store_->assetsDir()) / svg).string();
  return rg_art_size(path.c_str(), &w, &h) ? Rect{0, 0, w, h} : Rect{};
}

const SvgArtShapes::Mask* SvgArtShapes::mask(const std::string& svg) {
  if (auto it = masks_.find(svg); it != masks_.end()) return &it->second;
  // A drawing still on its way takes no touch yet; its mask is made once it is there.
  const SvgDocument* doc = store_->get(svg);
  if (!doc) return nullptr;
  Mask m;
  m.scale = std::min(kMaskMaxScale, kMaskSide / std::max(doc->width(), doc->height()));
  m.width = std::max(1, ceilPixel(doc->width() * m.scale));
  m.height = std::max(1, ceilPixel(doc->height() * m.scale));
  // No padding: pixel (0, 0) is the drawing's own (0, 0), as in the mask.
  const Raster r = rasterizeSvg(*doc, m.scale, 0, std::max(m.width, m.height) + 1);
  m.rows.assign(std::size_t(m.height) + 1, 0);
  for (int y = 0; y < m.height; ++y) {
    const bool inside = r.image.ok() && y < r.image.height();
    for (int x = 0; x < m.width; ++x) {
      const auto a = std::uint8_t(inside && x < r.image.width() ? r.image.at(x, y) >> 24 : 0);
      if (x > 0 && a == m.runs.back().alpha) {
        m.runs.back().end = std::uint16_t(x + 1);
      } else {
        m.runs.push_back({std::uint16_t(x + 1), a});
      }
    }
    m.rows[std::size_t(y) + 1] = std::uint32_t(m.runs.size());
  }
  m.runs.shrink_to_fit();
  return &masks_.emplace(svg, std::move(m)).first->second;
}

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
