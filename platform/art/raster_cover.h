#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/geometry.h"

namespace rg {

// Which parts of a texture are clear, opaque or partly covered, in square tiles, and the
// triangles that draw the painted tiles: opaque parts can be drawn without blending (and let the
// driver skip what they cover), clear parts need not be drawn at all.
//
// A tile is judged with a one-texel margin round it, since bilinear samples inside a tile reach
// half a texel beyond it; texels beyond the texture count as clear. Tiles of one kind are merged
// into rectangles of up to kPartTiles a side, and each rectangle is a fan with a vertex at every
// tile corner on its rim, so neighbouring rectangles share their edges' vertices: no T-junction, no
// crack or double-drawn pixel under any transform.
class Cover {
 public:
  static constexpr int kTile = 32;
  // The largest part, in tiles a side: small enough that what an opaque layer covers can be
  // left out part by part, large enough to keep the count of parts low.
  static constexpr int kPartTiles = 4;
  enum Kind : std::uint8_t { Clear = 0, Partial = 1, Opaque = 2 };

  // One rectangle of tiles of one kind: its texels and its share of the triangles.
  struct Part {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool opaque = false;
    int firstVertex = 0, vertexCount = 0;  // into `points`
    int firstIndex = 0, indexCount = 0;    // into `indices`, relative to firstVertex
  };

  Cover() = default;
  // From premultiplied ARGB pixels (`stride` in pixels).
  static Cover of(const std::uint32_t* pixels, int stride, int width, int height);
  // From a rule that tells the kind of each rectangle of texels (a tile with its margin).
  static Cover judged(int width, int height, const std::function<Kind(const Rect&)>& kindOf);
  // The whole texture as one partly covered part.
  static Cover whole(int width, int height);

  const std::vector<Part>& parts() const { return parts_; }
  const std::vector<Point>& points() const { return points_; }  // texels
  const std::vector<int>& indices() const { return indices_; }
  // The kind of a rectangle of texels: Opaque when every tile it touches is, Clear when every one
  // is (beyond the texture is clear), else Partial.
  Kind kindIn(const Rect& texels) const;
  int width() const { return width_; }
  int height() const { return height_; }
  // When the opaque tiles form one rectangle (a backdrop), that rectangle grown texel by texel as
  // far as every texel stays opaque: up to the clear texel round the art, which tiles cannot
  // tell. Empty otherwise. A pixel whose sample lies half a texel inside it is opaque.
  const Rect& core() const { return core_; }

 private:
  void build();

  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  std::vector<std::uint8_t> kinds_;  // per tile, rows top first
  Rect core_;
  std::vector<Part> parts_;  // opaque parts first
  std::vector<Point> points_;
  std::vector<int> indices_;
};

}  // namespace rg
