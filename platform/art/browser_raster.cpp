// Rasters drawn by the browser: the page draws a decoded SVG image, or a text, on a 2D canvas at
// the scale asked and hands its pixels over. The browser build has no cairo; an image here is a
// plain buffer of premultiplied ARGB pixels behind the same opaque handle.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/art/raster.h"
#include "platform/art/raster_pixels.h"
#include "platform/art/svg_document.h"

// A buffer of w x h pixels, rows packed.
struct _cairo_surface {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// clang-format off
// Draws the document's image into w x h RGBA bytes at `out`: own unit = `scale` pixels, the
// drawing's (0, 0) at (dx, dy). Rows from `top` to `bottom` only. False when the page has no
// image for it.
EM_JS(int, rg_art_draw, (const void* doc, int w, int h, double scale, double dx, double dy,
                         int top, int bottom, void* out), {
  return Module.rgDrawArt ? Module.rgDrawArt(doc, w, h, scale, dx, dy, top, bottom, out) : 0;
});
EM_JS(int, rg_text_draw, (const char* text, const char* font, double size, const char* align,
                          int color, double boxW, double boxH, double scale, int pad, int w, int h,
                          void* out), {
  return Module.rgDrawText ? Module.rgDrawText(UTF8ToString(text), UTF8ToString(font), size,
                                               UTF8ToString(align), color, boxW, boxH, scale, pad,
                                               w, h, out) : 0;
});
// clang-format on

namespace rg {

RasterImage::RasterImage(cairo_surface_t* s) : surface_(s) {}

RasterImage::~RasterImage() {
  delete surface_;
}

RasterImage& RasterImage::operator=(RasterImage&& o) noexcept {
  if (this != &o) {
    delete surface_;
    surface_ = o.surface_;
    o.surface_ = nullptr;
  }
  return *this;
}

bool RasterImage::ok() const {
  return surface_ && surface_->width > 0;
}
int RasterImage::width() const {
  return ok() ? surface_->width : 0;
}
int RasterImage::height() const {
  return ok() ? surface_->height : 0;
}
int RasterImage::stride() const {
  return ok() ? surface_->width * 4 : 0;
}
const std::uint32_t* RasterImage::row(int y) const {
  return surface_->pixels.data() + std::ptrdiff_t(y) * surface_->width;
}

namespace {

double fitScale(double w, double h, double scale, int pad, int maxSide) {
  const double room = std::max(1, maxSide - 2 * pad);
  return std::min(scale, std::min(room / w, room / h));
}

// The size cairo's rasterizer would make, so that both builds lay rasters out alike.
cairo_surface_t* surfaceFor(double w, double h, double scale, int pad) {
  const int pw = std::max(1, ceilPixel(std::min(w * scale - 1e-6, 1e6))) + 2 * pad;
  const int ph = std::max(1, ceilPixel(std::min(h * scale - 1e-6, 1e6))) + 2 * pad;
  auto* s = new _cairo_surface;
  if (double(pw) * ph > double(1 << 26)) return s;  // too large: not ok
  s->width = pw;
  s->height = ph;
  s->pixels.assign(std::size_t(pw) * std::size_t(ph), 0);
  return s;
}

// The canvas's straight RGBA bytes, in place, as premultiplied 0xAARRGGBB words.
void premultiply(std::vector<std::uint32_t>& px, std::size_t from, std::size_t to) {
  auto* bytes = reinterpret_cast<unsigned char*>(px.data());
  for (std::size_t i = from; i < to; ++i) {
    const unsigned char* b = bytes + i * 4;
    const unsigned a = b[3];
    if (a == 0) {
      px[i] = 0;
      continue;
    }
    auto mul = [a](unsigned c) { return (c * a + 127) / 255; };
    px[i] = a << 24 | mul(b[0]) << 16 | mul(b[1]) << 8 | mul(b[2]);
  }
}

bool drawRows(const SvgDocument& doc, cairo_surface_t* s, double scale, int pad, int top,
              int bottom) {
  if (!rg_art_draw(&doc, s->width, s->height, scale, pad, pad, top, bottom, s->pixels.data())) {
    return false;
  }
  premultiply(s->pixels, std::size_t(top) * s->width, std::size_t(bottom) * s->width);
  return true;
}

}  // namespace

std::uint32_t* RasterMemory::clear(int w, int h) {
  const std::size_t n = std::size_t(w) * std::size_t(h);
  if (pixels_.size() < n) pixels_.resize(n);
  std::fill_n(pixels_.begin(), n, 0u);
  return pixels_.data();
}

// A drawing the page cannot draw makes no image (not a blank one), so that nothing keeps it:
// it is asked again at the next frame.
Raster rasterizeSvg(const SvgDocument& doc, double scale, int pad, int maxSide, RasterMemory*) {
  Raster r;
  r.pad = pad;
  r.scale = fitScale(doc.width(), doc.height(), scale, pad, maxSide);
  cairo_surface_t* s = surfaceFor(doc.width(), doc.height(), r.scale, pad);
  if (s->width > 0 && !drawRows(doc, s, r.scale, pad, 0, s->height)) {
    delete s;
    s = nullptr;
  }
  r.image = RasterImage(s);
  return r;
}

Raster rasterizeText(const TextStyle& style, const std::string& text, double scale, int pad,
                     int maxSide) {
  Raster r;
  r.pad = pad;
  r.scale = fitScale(style.width, style.height, scale, pad, maxSide);
  cairo_surface_t* s = surfaceFor(style.width, style.height, r.scale, pad);
  r.image = RasterImage(s);
  const bool sized = std::isfinite(style.width) && std::isfinite(style.height);
  if (!r.image.ok() || !sized) return r;
  if (rg_text_draw(text.c_str(), style.font.c_str(), style.size, style.align.c_str(),
                   int(style.color & 0xffffff), style.width, style.height, r.scale, pad, s->width,
                   s->height, s->pixels.data())) {
    premultiply(s->pixels, 0, s->pixels.size());
  }
  return r;
}

}  // namespace rg
