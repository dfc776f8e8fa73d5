/*
 * Tells whether a point of a drawing falls on something painted, by looking it up in a small alpha
 * mask. `covers` first tests the point against the drawing's extent, then has `mask` rasterize the
 * drawing on first need and keep the result under its name for later calls.
 */
#include "platform/art_shapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace rg {

Rect SvgArtShapes::extent(const std::string& svg) {
  const SvgDocument* doc = store_->get(svg);
  return doc ? doc->extent() : Rect{};
}

const SvgArtShapes::Mask* SvgArtShapes::mask(const std::string& svg) {
  if (auto it = masks_.find(svg); it != masks_.end()) return &it->second;
  const SvgDocument* doc = store_->get(svg);
  // Nothing is cached for a missing drawing; the store is asked again next time.
  if (!doc) return nullptr;
  Mask m;
  // The longer side gets at most kMaskSide pixels, and a small drawing is enlarged no more than
  // kMaskMaxScale times.
  m.scale = std::min(kMaskMaxScale, kMaskSide / std::max(doc->width(), doc->height()));
  m.width = std::max(1, int(std::ceil(doc->width() * m.scale)));
  m.height = std::max(1, int(std::ceil(doc->height() * m.scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, m.width, m.height);
  cairo_t* cr = cairo_create(surface);
  // The result is not checked: whatever was painted, even nothing, becomes the cached mask.
  doc->render(cr, m.scale, 0, 0);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Sized and zeroed even if the surface failed, so lookups stay in range and find no coverage.
  m.alpha.resize(std::size_t(m.width) * std::size_t(m.height));
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < m.height; ++y) {
      // Cairo pads rows to four bytes (51 pixels take 52), so rows are copied one by one into a
      // packed array.
      std::copy_n(data + std::ptrdiff_t(y) * stride, m.width,
                  m.alpha.begin() + std::ptrdiff_t(y) * m.width);
    }
  }
  cairo_surface_destroy(surface);
  return &masks_.emplace(svg, std::move(m)).first->second;
}

bool SvgArtShapes::covers(const std::string& svg, Point p) {
  const Rect e = extent(svg);
  if (e.empty() || !e.contains(p)) return false;
  const Mask* m = mask(svg);
  if (!m) return false;
  // Bilinear between pixel centres, so a coarse mask still follows the edge closely.
  const double fx = std::clamp(p.x * m->scale - 0.5, 0.0, double(m->width - 1));
  // Pixel i has its centre at i + 0.5: at scale 2, p.y = 3 gives 5.5, halfway between rows 5 and
  // 6. The clamp gives points near the border the edge pixel's value.
  const double fy = std::clamp(p.y * m->scale - 0.5, 0.0, double(m->height - 1));
  const int x0 = int(fx), y0 = int(fy);
  const int x1 = std::min(x0 + 1, m->width - 1), y1 = std::min(y0 + 1, m->height - 1);
  const double tx = fx - x0, ty = fy - y0;
  auto at = [&](int x, int y) { return m->alpha[std::size_t(y) * std::size_t(m->width) + x]; };
  const double top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
  const double bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
  return (top * (1 - ty) + bottom * ty) / 255.0 >= kCoverage;
}

}  // namespace rg
