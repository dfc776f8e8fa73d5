#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/geometry.h"

namespace rg {

struct Symbol;
struct TextStyle;

// A corner of a mesh's triangle: where it lies in the leaf's own units, and the point of the
// drawing it shows, in the units the drawing is placed in (its origin at (0, 0), as a Picture of
// the same symbol shows it). A mesh whose `at` equals its `art` shows the drawing as it is.
struct MeshPoint {
  Point at;
  Point art;
};

// One copy of a drawing in a batch: its origin at (x, y) of the leaf's own units, turned
// (degrees, clockwise) and scaled about it, with its own alpha and colour multiplier (0xRRGGBB;
// white keeps the drawing's colours).
struct Sprite {
  double x = 0, y = 0;
  double scale = 1;
  double rotation = 0;
  double alpha = 1;
  std::uint32_t rgb = 0xffffff;
};

// What a leaf of the display tree draws with. The renderer implements it; a leaf calls it from
// DisplayObject::draw with the matrix (own units to pixels) and colour transform it is given.
// Drawings are library symbols of the art kind, rasterized by the renderer at the scale shown
// and shared: every primitive samples the one cached texture of its drawing, so a leaf never
// holds pixels and a steady frame rasterizes nothing.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // The drawing, its origin at own (0, 0).
  virtual void drawing(const Symbol& art, const Affine& m, const ColorTransform& c) = 0;
  // A text in its field's box, the box's top left at own (0, 0).
  virtual void text(const TextStyle& style, const std::string& value, const Affine& m,
                    const ColorTransform& c) = 0;
  // Triangles sampling the drawing: `triangles` holds three indices into `points` per
  // triangle. Parts of the drawing outside what it paints show nothing.
  virtual void mesh(const Symbol& art, std::span<const MeshPoint> points,
                    std::span<const int> triangles, const Affine& m, const ColorTransform& c) = 0;
  // Many small copies of one drawing in one batch (particles): one texture, one draw call.
  virtual void sprites(const Symbol& art, std::span<const Sprite> sprites, const Affine& m,
                       const ColorTransform& c) = 0;
};

}  // namespace rg
