#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/geometry.h"

typedef struct _cairo cairo_t;

namespace rg {

// One parsed SVG drawing. Rendering is only ever asked from the main thread.
class SvgDocument {
 public:
  // Null when the file is missing, does not parse, or has no usable size.
  static std::unique_ptr<SvgDocument> open(const std::string& path);
  static std::unique_ptr<SvgDocument> parse(const std::string& text);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // Size in the drawing's own units (its width and height, else its viewBox); never empty.
  double width() const { return width_; }
  double height() const { return height_; }
  Rect extent() const { return {0, 0, width_, height_}; }
  // Paints the drawing into `cr` with one own unit = `scale` pixels, its (0, 0) at (dx, dy).
  bool render(cairo_t* cr, double scale, double dx, double dy) const;

 private:
  struct Handle;
  explicit SvgDocument(std::unique_ptr<Handle> h, double w, double h2);
  std::unique_ptr<Handle> handle_;
  double width_;
  double height_;
};

// Parsed drawings by path relative to the assets folder; a broken file is remembered as broken,
// so it is read once and then costs nothing.
class SvgStore {
 public:
  explicit SvgStore(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}
  // Null for a missing or broken drawing.
  const SvgDocument* get(const std::string& svg);
  const std::string& assetsDir() const { return assetsDir_; }

 private:
  std::string assetsDir_;
  std::unordered_map<std::string, std::unique_ptr<SvgDocument>> docs_;
};

}  // namespace rg
