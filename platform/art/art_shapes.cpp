/*
 * Gives a drawing's size and turns its alpha into run-length rows for hit tests, rendering it once
 * with cairo and caching the mask by name. A drawing the store cannot supply gets an empty extent
 * and a null mask, which is not cached, so the next call asks again.
 */
#include "platform/art/art_shapes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/art/raster_pixels.h"

namespace rg {

Rect SvgArtShapes::extent(const std::string& svg) {
  const SvgDocument* doc = store_->get(svg);
  return doc ? doc->extent() : Rect{};
}

const SvgArtShapes::Mask* SvgArtShapes::mask(const std::string& svg) {
  if (auto it = masks_.find(svg); it != masks_.end()) return &it->second;
  const SvgDocument* doc = store_->get(svg);
  if (!doc) return nullptr;
  Mask m;
  // A 1024 by 256 drawing gets scale 0.5 and a 512 by 128 mask; a 100 by 50 one is capped at scale
  // 2.
  m.scale = std::min(kMaskMaxScale, kMaskSide / std::max(doc->width(), doc->height()));
  m.width = std::max(1, ceilPixel(doc->width() * m.scale));
  m.height = std::max(1, ceilPixel(doc->height() * m.scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, m.width, m.height);
  cairo_t* cr = cairo_create(surface);
  doc->render(cr, m.scale, 0, 0);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  m.rows.assign(std::size_t(m.height) + 1, 0);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < m.height; ++y) {
      const unsigned char* row = data + std::ptrdiff_t(y) * stride;
      for (int x = 0; x < m.width; ++x) {
        // Each row starts its own run even when the alpha carries over, so no run spans two rows.
        if (x > 0 && row[x] == row[x - 1]) {
          m.runs.back().end = std::uint16_t(x + 1);
        } else {
          m.runs.push_back({std::uint16_t(x + 1), row[x]});
        }
      }
      m.rows[std::size_t(y) + 1] = std::uint32_t(m.runs.size());
    }
  } else {
    // Nothing painted: one clear run a row.
    for (int y = 0; y < m.height; ++y) {
      m.runs.push_back({std::uint16_t(m.width), 0});
      m.rows[std::size_t(y) + 1] = std::uint32_t(m.runs.size());
    }
  }
  m.runs.shrink_to_fit();
  cairo_surface_destroy(surface);
  // Elements of an unordered_map stay put on rehash, so mask pointers returned earlier remain
  // valid.
  return &masks_.emplace(svg, std::move(m)).first->second;
}

}  // namespace rg
