/*
 * Sorts a texture's tiles into clear, partial and opaque and turns the painted ones into
 * triangles. The kinds come either from reading alpha or from a caller's rule; both ways fill the
 * same tile grid and then hand it to build(), which merges equal tiles into rectangles and lists
 * opaque ones first. kindIn answers later questions from that grid alone, without the pixels. Only
 * the pixel route also works out the opaque core, so a cover made by rule keeps the default one.
 */
#include "platform/art/raster_cover.h"

#include <algorithm>
#include <cmath>

#include "platform/art/raster_pixels.h"

namespace rg {

// Works in two passes: each texel row is first reduced to two flags per tile column, then each
// tile combines the flags of its rows. The margins overlap, so rows next to a tile border are used
// by both tiles without reading their texels again.
Cover Cover::of(const std::uint32_t* pixels, int stride, int width, int height) {
  Cover c;
  c.width_ = width, c.height_ = height;
  // Rounded up, so a texture 33 texels wide has two columns, the second just one texel wide.
  c.cols_ = (width + kTile - 1) / kTile, c.rows_ = (height + kTile - 1) / kTile;
  if (width <= 0 || height <= 0) return c;
  const int cols = c.cols_;
  // Per texel row and tile column: all opaque, any painted, over the tile's columns and margin.
  std::vector<std::uint8_t> rowOpaque(std::size_t(height) * cols), rowPainted(rowOpaque.size());
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + std::ptrdiff_t(y) * stride;
    for (int t = 0; t < cols; ++t) {
      // Tile 1 spans texels 32 to 63 and is judged over 31 to 64; x1 is exclusive.
      const int x0 = t * kTile - 1, x1 = std::min(width, (t + 1) * kTile + 1);
      // Starting from 0 keeps the AND at 0, so a tile whose margin leaves the texture cannot count
      // as opaque.
      unsigned all = x0 >= 0 && (t + 1) * kTile + 1 <= width ? 0xff : 0;
      unsigned any = 0;
      for (int x = std::max(0, x0); x < x1; ++x) {
        const unsigned a = row[x] >> 24;
        // The AND stays 0xff only while every alpha is 0xff, and the OR stays 0 only while every
        // alpha is 0.
        all &= a;
        any |= a;
      }
      rowOpaque[std::size_t(y) * cols + t] = all == 0xff;
      rowPainted[std::size_t(y) * cols + t] = any != 0;
    }
  }
  c.kinds_.assign(std::size_t(c.cols_) * c.rows_, Clear);
  for (int ty = 0; ty < c.rows_; ++ty) {
    const int y0 = ty * kTile - 1, y1 = std::min(height, (ty + 1) * kTile + 1);
    const bool inside = y0 >= 0 && (ty + 1) * kTile + 1 <= height;
    for (int t = 0; t < cols; ++t) {
      bool opaque = inside, painted = false;
      for (int y = std::max(0, y0); y < y1; ++y) {
        opaque = opaque && rowOpaque[std::size_t(y) * cols + t];
        painted = painted || rowPainted[std::size_t(y) * cols + t];
      }
      // Opaque is tested first because an opaque tile is painted as well.
      c.kinds_[std::size_t(ty) * cols + t] = opaque ? Opaque : painted ? Partial : Clear;
    }
  }
  // The opaque core: the opaque tiles' box, when it holds no other tile, grown while whole rows
  // and columns of texels beyond it are opaque.
  int t0 = cols, t1 = -1, r0 = c.rows_, r1 = -1;
  for (int ty = 0; ty < c.rows_; ++ty) {
    for (int t = 0; t < cols; ++t) {
      if (c.kinds_[std::size_t(ty) * cols + t] != Opaque) continue;
      t0 = std::min(t0, t), t1 = std::max(t1, t), r0 = std::min(r0, ty), r1 = std::max(r1, ty);
    }
  }
  // Without an opaque tile t1 is still -1 and the core stays empty. Otherwise the scan below
  // rejects a box with a gap, such as an L of opaque tiles.
  bool box = t1 >= 0;
  for (int ty = r0; box && ty <= r1; ++ty) {
    for (int t = t0; box && t <= t1; ++t) box = c.kinds_[std::size_t(ty) * cols + t] == Opaque;
  }
  if (box) {
    int x0 = t0 * kTile, x1 = std::min(width, (t1 + 1) * kTile);
    int y0 = r0 * kTile, y1 = std::min(height, (r1 + 1) * kTile);
    auto opaqueRun = [&](int x, int y, int dx, int dy, int n) {
      for (int i = 0; i < n; ++i, x += dx, y += dy) {
        if ((pixels[std::ptrdiff_t(y) * stride + x] >> 24) != 0xff) return false;
      }
      return true;
    };
    // Each test uses the bounds already moved in this round, so corners are checked as well. A 100
    // x 100 texture, opaque but for a clear border one texel wide, has opaque tiles over 32..96
    // and grows to 1..99 both ways.
    for (bool grew = true; grew;) {
      grew = false;
      if (x0 > 0 && opaqueRun(x0 - 1, y0, 0, 1, y1 - y0)) --x0, grew = true;
      if (x1 < width && opaqueRun(x1, y0, 0, 1, y1 - y0)) ++x1, grew = true;
      if (y0 > 0 && opaqueRun(x0, y0 - 1, 1, 0, x1 - x0)) --y0, grew = true;
      if (y1 < height && opaqueRun(x0, y1, 1, 0, x1 - x0)) ++y1, grew = true;
    }
    c.core_ = {double(x0), double(y0), double(x1), double(y1)};
  }
  c.build();
  return c;
}

Cover Cover::judged(int width, int height, const std::function<Kind(const Rect&)>& kindOf) {
  Cover c;
  c.width_ = width, c.height_ = height;
  c.cols_ = (width + kTile - 1) / kTile, c.rows_ = (height + kTile - 1) / kTile;
  c.kinds_.assign(std::size_t(c.cols_) * c.rows_, Clear);
  for (int ty = 0; ty < c.rows_; ++ty) {
    for (int t = 0; t < c.cols_; ++t) {
      // The margin is left uncut at the texture's edge, so that the test after the call can notice
      // it. In a texture 40 wide, tile 1 is asked as 31..41 and cannot stay Opaque.
      const Rect r{double(t * kTile - 1), double(ty * kTile - 1),
                   double(std::min(width, (t + 1) * kTile) + 1),
                   double(std::min(height, (ty + 1) * kTile) + 1)};
      Kind k = kindOf(r);
      // The margin reaches past the texture's edge, which is clear.
      if (k == Opaque && (r.x0 < 0 || r.y0 < 0 || r.x1 > width || r.y1 > height)) k = Partial;
      c.kinds_[std::size_t(ty) * c.cols_ + t] = k;
    }
  }
  c.build();
  return c;
}

// Every tile is Partial, so build() still cuts a texture larger than 128 texels a side into
// several parts.
Cover Cover::whole(int width, int height) {
  return judged(width, height, [](const Rect&) { return Partial; });
}

Cover::Kind Cover::kindIn(const Rect& texels) const {
  if (texels.empty()) return Clear;
  bool allOpaque = true, allClear = true;
  // A rectangle that leaves the texture takes in clear texels, so Opaque is ruled out before any
  // tile is read.
  if (texels.x0 < 0 || texels.y0 < 0 || texels.x1 > width_ || texels.y1 > height_) {
    allOpaque = false;
  }
  // Rounds outward to whole tiles: texels 10 to 70 touch tiles 0, 1 and 2, giving the range 0..3
  // with its end excluded.
  const int t0 = std::clamp(floorPixel(texels.x0 / kTile), 0, cols_);
  const int t1 = std::clamp(ceilPixel(texels.x1 / kTile), 0, cols_);
  const int r0 = std::clamp(floorPixel(texels.y0 / kTile), 0, rows_);
  const int r1 = std::clamp(ceilPixel(texels.y1 / kTile), 0, rows_);
  // Nothing is left after clamping when the rectangle lies wholly outside, or when the cover has
  // no tiles.
  if (t0 >= t1 || r0 >= r1) return Clear;
  for (int ty = r0; ty < r1 && (allOpaque || allClear); ++ty) {
    for (int t = t0; t < t1; ++t) {
      const std::uint8_t k = kinds_[std::size_t(ty) * cols_ + t];
      allOpaque = allOpaque && k == Opaque;
      allClear = allClear && k == Clear;
    }
  }
  return allOpaque ? Opaque : allClear ? Clear : Partial;
}

// Scans for the first untaken tile of a kind, grows a rectangle from it and marks it taken, so
// each painted tile ends up in exactly one part.
void Cover::build() {
  parts_.clear(), points_.clear(), indices_.clear();
  std::vector<std::uint8_t> taken(kinds_.size(), 0);
  auto at = [&](int t, int ty) { return std::size_t(ty) * cols_ + t; };
  // Corners past the last tile are pulled back to the real edge: in a texture 100 wide, column 4
  // lies at 100, not 128.
  auto xOf = [&](int t) { return std::min(width_, t * kTile); };
  auto yOf = [&](int ty) { return std::min(height_, ty * kTile); };
  for (Kind kind : {Opaque, Partial}) {
    for (int ty = 0; ty < rows_; ++ty) {
      for (int t = 0; t < cols_; ++t) {
        if (taken[at(t, ty)] || kinds_[at(t, ty)] != kind) continue;
        // Greedy: as wide as the row allows, then as tall as whole rows of that width allow.
        int t1 = t;
        while (t1 < cols_ && t1 - t < kPartTiles && !taken[at(t1, ty)] &&
               kinds_[at(t1, ty)] == kind) {
          ++t1;
        }
        int ty1 = ty + 1;
        for (; ty1 < rows_ && ty1 - ty < kPartTiles; ++ty1) {
          bool same = true;
          for (int u = t; u < t1 && same; ++u) {
            same = !taken[at(u, ty1)] && kinds_[at(u, ty1)] == kind;
          }
          if (!same) break;
        }
        for (int v = ty; v < ty1; ++v) {
          for (int u = t; u < t1; ++u) taken[at(u, v)] = 1;
        }
        Part p;
        p.x0 = xOf(t), p.y0 = yOf(ty), p.x1 = xOf(t1), p.y1 = yOf(ty1);
        p.opaque = kind == Opaque;
        // Noted before anything is added, so the counts further down are differences. Indices
        // restart from 0 in each part and need firstVertex added when drawn.
        p.firstVertex = int(points_.size());
        p.firstIndex = int(indices_.size());
        // The rim, clockwise from the top left, with a vertex at every tile corner.
        std::vector<Point> rim;
        for (int u = t; u < t1; ++u) rim.push_back({double(xOf(u)), double(p.y0)});
        for (int v = ty; v < ty1; ++v) rim.push_back({double(p.x1), double(yOf(v))});
        for (int u = t1; u > t; --u) rim.push_back({double(xOf(u)), double(p.y1)});
        for (int v = ty1; v > ty; --v) rim.push_back({double(p.x0), double(yOf(v))});
        // Only a single tile has a rim of four points; two triangles cover it without a centre
        // vertex.
        if (rim.size() == 4) {
          points_.insert(points_.end(), rim.begin(), rim.end());
          indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
        } else {
          // The centre becomes vertex 0 and the rim follows from 1. Two tiles side by side have 6
          // rim points, hence 7 vertices and 18 indices; the modulo joins the last triangle to the
          // first rim point. Fanning from a rim corner instead would give flat triangles along the
          // straight edges.
          points_.push_back({(p.x0 + p.x1) / 2.0, (p.y0 + p.y1) / 2.0});
          points_.insert(points_.end(), rim.begin(), rim.end());
          const int n = int(rim.size());
          for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        p.vertexCount = int(points_.size()) - p.firstVertex;
        p.indexCount = int(indices_.size()) - p.firstIndex;
        parts_.push_back(p);
      }
    }
  }
}

}  // namespace rg
