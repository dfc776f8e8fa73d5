/*
 * Loads an SVG drawing through librsvg, settles its size once, and paints it with cairo at
 * whatever scale is asked. open reads the bytes and hands them to parse, which yields either null
 * or a document whose size is finite and positive; render builds its viewport from that size.
 * SvgStore::get keeps each outcome, null included, under the relative path.
 */
#include "platform/svg_document.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace rg {

// Owns one reference to the librsvg object, so the early returns in parse release it too.
struct SvgDocument::Handle {
  RsvgHandle* h = nullptr;
  ~Handle() {
    if (h) g_object_unref(h);
  }
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> h, double w, double h2)
    : handle_(std::move(h)), width_(w), height_(h2) {}

// Defaulted here because unique_ptr can delete a Handle only where that type is complete.
SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::parse(const std::string& text) {
  GError* err = nullptr;
  auto handle = std::make_unique<Handle>();
  // From memory and without a base: drawings may not reach files outside themselves.
  handle->h =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (err) g_error_free(err);
  if (!handle->h) return nullptr;
  rsvg_handle_set_dpi(handle->h, 96);
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle->h, &w, &h)) {
    // No absolute width and height: the viewBox gives the units.
    gboolean hasW = false, hasH = false, hasBox = false;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(handle->h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    if (!hasBox) return nullptr;
    w = box.width;
    h = box.height;
  }
  // TextureCache::art divides by these sizes, so zero and NaN must stop here.
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return nullptr;
  return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), w, h));
}

std::unique_ptr<SvgDocument> SvgDocument::open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream buf;
  buf << in.rdbuf();
  return parse(buf.str());
}

bool SvgDocument::render(cairo_t* cr, double scale, double dx, double dy) const {
  // Written as a negation so that a NaN scale is refused as well.
  if (!cr || !(scale > 0)) return false;
  const RsvgRectangle viewport{dx, dy, width_ * scale, height_ * scale};
  GError* err = nullptr;
  const bool ok = rsvg_handle_render_document(handle_->h, cr, &viewport, &err);
  if (err) g_error_free(err);
  return ok;
}

const SvgDocument* SvgStore::get(const std::string& svg) {
  auto it = docs_.find(svg);
  if (it == docs_.end()) {
    it = docs_.emplace(svg, SvgDocument::open((std::filesystem::path(assetsDir_) / svg).string()))
             .first;
  }
  return it->second.get();
}

}  // namespace rg
