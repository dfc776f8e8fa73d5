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

}  // namespace rg
