#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

// Each side of a raster is at most `maxSide` pixels; a larger request lowers the scale.
Raster rasterizeSvg(const SvgDocument& doc, double scale, int pad, int maxSide);
// Text in its field's box (width x height own units), clipped to it, laid out the same at any
// scale. Invalid UTF-8 is repaired rather than refused.
Raster rasterizeText(const TextStyle& style, const std::string& text, double scale, int pad,
                     int maxSide);

}  // namespace rg
