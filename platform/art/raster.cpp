/*
 * Turns SVG drawings and styled text into padded cairo image surfaces, owned by a move-only
 * wrapper that destroys its surface. Each raster first settles its scale with fitScale, then gets
 * a surface of the matching size, draws, and flushes before anyone reads pixels. The SVG routines
 * and the shape query share the same size arithmetic, so a size asked for in advance agrees with
 * the raster made later. Callers may lend a RasterMemory, whose buffer is wiped and reused by the
 * next raster made in it. Failures are not thrown but left in the surface, where ok() finds them.
 */
#include "platform/art/raster.h"

#include <cairo.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/art/raster_pixels.h"
#include "platform/art/svg_document.h"

namespace rg {

RasterImage::RasterImage(cairo_surface_t* s) : surface_(s) {}

RasterImage::~RasterImage() {
  if (surface_) cairo_surface_destroy(surface_);
}

// The self check matters: without it, assigning an image to itself would destroy the surface and
// then keep pointing at it.
RasterImage& RasterImage::operator=(RasterImage&& o) noexcept {
  if (this != &o) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = o.surface_;
    o.surface_ = nullptr;
  }
  return *this;
}

// Both tests are needed, because cairo reports a failed creation through a non-null surface in an
// error state.
bool RasterImage::ok() const {
  return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}
int RasterImage::width() const {
  return ok() ? cairo_image_surface_get_width(surface_) : 0;
}
int RasterImage::height() const {
  return ok() ? cairo_image_surface_get_height(surface_) : 0;
}
// In bytes, as cairo gives it; divide by 4 for a step in pixels.
int RasterImage::stride() const {
  return ok() ? cairo_image_surface_get_stride(surface_) : 0;
}
// The offset is added while the pointer still counts bytes, and only then cast to pixels. y is not
// checked, so it must lie in 0..height-1 of an image that is ok().
const std::uint32_t* RasterImage::row(int y) const {
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                std::ptrdiff_t(y) * stride());
}

namespace {

// Fits `units` wide and high into at most maxSide pixels (padding included) at up to `scale`.
double fitScale(double w, double h, double scale, int pad, int maxSide) {
  // The floor of 1 keeps the scale above zero when the padding uses up the whole side. With
  // maxSide 100 and pad 2 the room is 96, so a drawing 200 wide gets at most 0.48.
  const double room = std::max(1, maxSide - 2 * pad);
  return std::min(scale, std::min(room / w, room / h));
}

// The pixels of a raster of w x h units at `scale`, padded. A size that is not a number (a width
// or height infinite or NaN) makes the smallest.
int pixelsFor(double units, double scale, int pad) {
  // The 1e-6 absorbs rounding: 100 units at 1.1 come to 110.00000000000001, which would otherwise
  // round up to 111. With pad 2 the result is 114. The cap of 1e6 keeps a later int conversion in
  // range.
  return std::max(1, ceilPixel(std::min(units * scale - 1e-6, 1e6))) + 2 * pad;
}

cairo_surface_t* surfaceFor(double w, double h, double scale, int pad,
                            RasterMemory* memory = nullptr) {
  const int pw = pixelsFor(w, scale, pad), ph = pixelsFor(h, scale, pad);
  // The area is multiplied as double since two sides of a million overflow an int. Lent memory
  // serves up to 16777216 pixels, for instance 4096 x 4096; anything larger gets a surface that
  // owns its pixels.
  if (memory && double(pw) * ph <= double(1 << 24)) {
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(memory->clear(pw, ph)), CAIRO_FORMAT_ARGB32, pw, ph,
        pw * 4);
  }
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
}

}  // namespace

// The buffer grows but does not shrink here, and growing may move it, so pointers from an earlier
// call must no longer be used.
std::uint32_t* RasterMemory::clear(int w, int h) {
  const std::size_t n = std::size_t(w) * std::size_t(h);
  if (pixels_.size() < n) pixels_.resize(n);
  // Zero is a fully transparent pixel in premultiplied ARGB. Without the fill, the previous raster
  // would show through, as cairo draws over what is there.
  std::fill_n(pixels_.begin(), n, 0u);
  return pixels_.data();
}

Raster rasterizeSvg(const SvgDocument& doc, double scale, int pad, int maxSide,
                    RasterMemory* memory) {
  Raster r;
  r.pad = pad;
  r.scale = fitScale(doc.width(), doc.height(), scale, pad, maxSide);
  cairo_surface_t* s = surfaceFor(doc.width(), doc.height(), r.scale, pad, memory);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(s);
    doc.render(cr, r.scale, pad, pad);
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
    cairo_surface_flush(s);
  }
  r.image = RasterImage(s);
  return r;
}

RasterShape svgRasterShape(const SvgDocument& doc, double scale, int pad, int maxSide) {
  RasterShape r;
  r.scale = fitScale(doc.width(), doc.height(), scale, pad, maxSide);
  r.width = pixelsFor(doc.width(), r.scale, pad);
  r.height = pixelsFor(doc.height(), r.scale, pad);
  return r;
}

Raster rasterizeSvgPart(const SvgDocument& doc, double scale, int pad, int maxSide, int x, int y,
                        int w, int h, RasterMemory* memory) {
  Raster r;
  r.pad = pad;
  // Fitted to the whole drawing, not the part, or the part's pixels would not line up with those
  // of the full raster.
  r.scale = fitScale(doc.width(), doc.height(), scale, pad, maxSide);
  w = std::max(1, w), h = std::max(1, h);
  cairo_surface_t* s = memory && double(w) * h <= double(1 << 24)
                           ? cairo_image_surface_create_for_data(
                                 reinterpret_cast<unsigned char*>(memory->clear(w, h)),
                                 CAIRO_FORMAT_ARGB32, w, h, w * 4)
                           : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = cairo_create(s);
    // Moves the whole raster so that its pixel (x, y) lands at (0, 0). With pad 2 and x 100 the
    // drawing's origin goes to column -98.
    doc.render(cr, r.scale, pad - x, pad - y);
    cairo_destroy(cr);
    cairo_surface_flush(s);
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
  // The image takes ownership before the early return below, so the surface is released on that
  // path too; s stays usable as a borrowed pointer.
  r.image = RasterImage(s);
  // A box that is not a finite size lays nothing out: it stays blank.
  const bool sized = std::isfinite(style.width) && std::isfinite(style.height);
  if (!r.image.ok() || !sized) return r;
  cairo_t* cr = cairo_create(s);
  // Translated before scaling, so the pad counts in pixels and the box in own units.
  cairo_translate(cr, pad, pad);
  cairo_scale(cr, r.scale, r.scale);
  cairo_rectangle(cr, 0, 0, style.width, style.height);
  cairo_clip(cr);

  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted metrics: the same line breaks at every scale, so zooming never rewraps the text.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  cairo_font_options_destroy(fo);
  // The layout was created before the font options changed, so it has to be told to drop what it
  // derived from the old context.
  pango_layout_context_changed(layout);

  PangoFontDescription* fd = pango_font_description_from_string(style.font.c_str());
  // An absolute size is free of any screen resolution; the cairo scale above does the zooming.
  // Size 12 becomes 12288 Pango units.
  pango_font_description_set_absolute_size(fd, style.size * PANGO_SCALE);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  // Clamped so that the product, at most 1024000000, fits an int.
  pango_layout_set_width(layout, int(std::clamp(style.width, 0.0, 1e6) * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, style.align == "center"  ? PANGO_ALIGN_CENTER
                                     : style.align == "right" ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT);
  gchar* valid = g_utf8_make_valid(text.c_str(), gssize(text.size()));
  pango_layout_set_text(layout, valid, -1);
  g_free(valid);

  // The colour is packed as 0xRRGGBB: 0xff8000 gives red 1, green about 0.502 and blue 0.
  cairo_set_source_rgb(cr, ((style.color >> 16) & 0xff) / 255.0,
                       ((style.color >> 8) & 0xff) / 255.0, (style.color & 0xff) / 255.0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return r;
}

}  // namespace rg
