#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/symbol.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rg {

class SvgDocument;

// A CPU image from cairo: 32-bit premultiplied ARGB, native-endian (SDL's ARGB8888).
class RasterImage {
 public:
  RasterImage() = default;
  explicit RasterImage(cairo_surface_t* s);
  ~RasterImage();
  RasterImage(RasterImage&& o) noexcept : surface_(o.surface_) { o.surface_ = nullptr; }
  RasterImage& operator=(RasterImage&& o) noexcept;
  RasterImage(const RasterImage&) = delete;
  RasterImage& operator=(const RasterImage&) = delete;

  bool ok() const;
  int width() const;
  int height() const;
  int stride() const;
  const std::uint32_t* row(int y) const;
  std::uint32_t at(int x, int y) const { return row(y)[x]; }
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_ = nullptr;
};

// A rasterized drawing or text: `scale` pixels per own unit, with `pad` clear pixels all round so
// that edges stay smooth under any transform. Own unit (0, 0) lies at pixel (pad, pad).
struct Raster {
  RasterImage image;
  double scale = 1;
  int pad = 0;
};

// Pixels that rasters are drawn into, kept from one raster to the next: fresh memory costs a page
// fault per 4 KiB, which for a large drawing took more time than drawing it. A raster made in it
// is valid until the next one is.
class RasterMemory {
 public:
  // Clear room for w x h pixels.
  std::uint32_t* clear(int w, int h);
  std::size_t bytes() const { return pixels_.capacity() * 4; }
  void release() { std::vector<std::uint32_t>().swap(pixels_); }

 private:
  std::vector<std::uint32_t> pixels_;
};

// Each side of a raster is at most `maxSide` pixels; a larger request lowers the scale. With
// `memory` the raster lives there.
Raster rasterizeSvg(const SvgDocument& doc, double scale, int pad, int maxSide,
                    RasterMemory* memory = nullptr);
// The size and scale of the raster rasterizeSvg makes of `doc`, without making it.
struct RasterShape {
  double scale = 1;
  int width = 0, height = 0;
};
RasterShape svgRasterShape(const SvgDocument& doc, double scale, int pad, int maxSide);
// The part w x h at (x, y) of the raster rasterizeSvg makes, its pixels the same (gradients within
// a level of their rounding); not for a drawing under a filter, which reaches past the part's
// edges. Raster::pad is the whole's.
Raster rasterizeSvgPart(const SvgDocument& doc, double scale, int pad, int maxSide, int x, int y,
                        int w, int h, RasterMemory* memory = nullptr);
// Text in its field's box (width x height own units), clipped to it, laid out the same at any
// scale. Invalid UTF-8 is repaired rather than refused.
Raster rasterizeText(const TextStyle& style, const std::string& text, double scale, int pad,
                     int maxSide);

}  // namespace rg
