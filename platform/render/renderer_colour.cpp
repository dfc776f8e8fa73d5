// Colour passes, and the geometry of each: a drawing's tiles, or a leaf's triangles.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/art/raster_pixels.h"
#include "platform/render/renderer.h"

namespace rg {

namespace {

Uint8 unit8(double v) {
  return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
// Pixels beyond the target's clip that a part along the axes may reach; farther is cut off.
constexpr double kReach = 4096;

SDL_Color times(SDL_Color a, SDL_Color b) {
  return {Uint8(a.r * b.r / 255), Uint8(a.g * b.g / 255), Uint8(a.b * b.b / 255),
          Uint8(a.a * b.a / 255)};
}

// Rectangles of a grid that touch edge to edge, merged: first along rows, then rows of the same
// span down.
std::vector<SDL_Rect> mergeRects(std::vector<SDL_Rect>& rs) {
  auto byRow = [](const SDL_Rect& a, const SDL_Rect& b) {
    return std::tie(a.y, a.h, a.x) < std::tie(b.y, b.h, b.x);
  };
  std::sort(rs.begin(), rs.end(), byRow);
  std::vector<SDL_Rect> rows;
  for (const SDL_Rect& r : rs) {
    if (!rows.empty()) {
      SDL_Rect& last = rows.back();
      if (last.y == r.y && last.h == r.h && last.x + last.w == r.x) {
        last.w += r.w;
        continue;
      }
    }
    rows.push_back(r);
  }
  std::sort(rows.begin(), rows.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
    return std::tie(a.x, a.w, a.y) < std::tie(b.x, b.w, b.y);
  });
  std::vector<SDL_Rect> out;
  for (const SDL_Rect& r : rows) {
    if (!out.empty()) {
      SDL_Rect& last = out.back();
      if (last.x == r.x && last.w == r.w && last.y + last.h == r.y) {
        last.h += r.h;
        continue;
      }
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace

int Renderer::passes(DrawTexture& t, const ColorTransform& c, Pass out[3]) {
  const SDL_Color white{255, 255, 255, 255};
  if (mode_ == Mode::Stencil || mode_ == Mode::StencilCopy) {
    // A mask's stencil: only coverage counts, not its colour or alpha.
    const SDL_BlendMode partial = mode_ == Mode::StencilCopy ? SDL_BLENDMODE_NONE : over_;
    out[0] = {t.texture.get(), white, partial, SDL_BLENDMODE_NONE};
    return 1;
  }
  const bool onto = mode_ == Mode::OntoMask;
  const SDL_BlendMode over = onto ? inMask_ : over_;
  const double a = std::clamp(c.am, 0.0, 1.0);
  // Opaque texels stay opaque under a colour that keeps alpha whole: no blending needed there.
  const SDL_BlendMode opaque = a >= 1 && !onto ? SDL_BLENDMODE_NONE : over;
  const double mul[3] = {std::clamp(c.rm, 0.0, 1.0), std::clamp(c.gm, 0.0, 1.0),
                         std::clamp(c.bm, 0.0, 1.0)};
  const double off[3] = {c.ro / 255, c.go / 255, c.bo / 255};
  const bool noMul = mul[0] == 0 && mul[1] == 0 && mul[2] == 0;
  const bool anyPos = off[0] > 0 || off[1] > 0 || off[2] > 0;
  const bool anyNeg = off[0] < 0 || off[1] < 0 || off[2] < 0;
  auto offColour = [&](double sign) {
    return SDL_Color{unit8(std::max(0.0, sign * off[0]) * a),
                     unit8(std::max(0.0, sign * off[1]) * a),
                     unit8(std::max(0.0, sign * off[2]) * a), 255};
  };
  auto silhouette = [&] {
    // Making one draws into a texture of its own, which SDL's GL back end does not keep apart
    // from draws of the colour texture listed before it: what is listed goes first.
    if (!t.silhouette) submit();
    return cache_.silhouette(t);
  };
  if (noMul && !anyNeg) {
    // A tint: the silhouette in the offset colour, keeping the art's alpha.
    SDL_Color col = offColour(1);
    col.a = unit8(a);
    out[0] = {silhouette(), col, over, opaque};
    return 1;
  }
  int n = 0;
  out[n++] = {t.texture.get(),
              {unit8(mul[0] * a), unit8(mul[1] * a), unit8(mul[2] * a), unit8(a)},
              over,
              opaque};
  if (anyPos) out[n++] = {silhouette(), offColour(1), add_, add_};
  if (anyNeg) out[n++] = {silhouette(), offColour(-1), subtract_, subtract_};
  return n;
}

void Renderer::paintCover(DrawTexture& t, const Affine& texelToTarget, const ColorTransform& c) {
  painted_ = t.serial;
  Pass ps[3];
  const int n = passes(t, c, ps);
  const Cover& cover = t.cover;
  const auto& points = cover.points();
  const auto& indices = cover.indices();
  // Opaque pixels are known exactly only when texels map to pixels along the axes.
  const Affine& k = texelToTarget;
  const bool straight = k.b == 0 && k.c == 0 && k.a > 0 && k.d > 0;
  const float tw = float(t.texWidth), th = float(t.texHeight);
  const std::size_t first = list_.size();
  covers_.clear();
  for (int pass = 0; pass < n; ++pass) {
    const Pass& ps1 = ps[pass];
    for (const Cover::Part& part : cover.parts()) {
      double u0 = part.x0, v0 = part.y0, u1 = part.x1, v1 = part.y1;
      if (straight) {
        // Art scaled far past the target is cut to a little beyond it first: corners far out
        // lose the float precision that its texels' places on screen need.
        const double reach = kReach;
        u0 = std::max(u0, (clip_.x - reach - k.tx) / k.a);
        u1 = std::min(u1, (clip_.x + clip_.w + reach - k.tx) / k.a);
        v0 = std::max(v0, (clip_.y - reach - k.ty) / k.d);
        v1 = std::min(v1, (clip_.y + clip_.h + reach - k.ty) / k.d);
        if (!(u1 > u0 && v1 > v0)) continue;
      }
      const Point q[4] = {k.apply(Point{u0, v0}), k.apply(Point{u1, v0}), k.apply(Point{u1, v1}),
                          k.apply(Point{u0, v1})};
      Footprint f;
      f.x0 = f.y0 = INFINITY, f.x1 = f.y1 = -INFINITY;
      for (int i = 0; i < 4; ++i) {
        f.p[i] = {float(q[i].x), float(q[i].y)};
        f.x0 = std::min(f.x0, f.p[i].x), f.y0 = std::min(f.y0, f.p[i].y);
        f.x1 = std::max(f.x1, f.p[i].x), f.y1 = std::max(f.y1, f.p[i].y);
      }
      if (f.x1 <= clip_.x || f.x0 >= clip_.x + clip_.w || f.y1 <= clip_.y ||
          f.y0 >= clip_.y + clip_.h) {
        continue;
      }
      // Along the axes a rectangle is two triangles (which the driver fills fastest as one
      // rectangle), and a vertex of a neighbour on its edge lies exactly on it. Turned, the fan
      // with every tile corner of its rim keeps neighbours sealed.
      std::span<const int> tris;
      if (straight) {
        vertices_.resize(4);
        const Point texel[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i) {
          vertices_[std::size_t(i)] = {
              f.p[i], ps1.color, {float(texel[i].x) / tw, float(texel[i].y) / th}};
        }
        tris = kQuad;
      } else {
        vertices_.resize(std::size_t(part.vertexCount));
        for (int i = 0; i < part.vertexCount; ++i) {
          const Point& texel = points[std::size_t(part.firstVertex + i)];
          const Point p = k.apply(texel);
          vertices_[std::size_t(i)] = {
              {float(p.x), float(p.y)}, ps1.color, {float(texel.x) / tw, float(texel.y) / th}};
        }
        tris = std::span<const int>(indices.data() + part.firstIndex, std::size_t(part.indexCount));
      }
      const SDL_BlendMode mode = part.opaque ? ps1.opaque : ps1.partial;
      if (part.opaque && mode == SDL_BLENDMODE_NONE && straight && mode_ == Mode::Colour) {
        // The pixels whose centres it covers.
        const int x0 = ceilPixel(f.x0 - 0.5), x1 = ceilPixel(f.x1 - 0.5);
        const int y0 = ceilPixel(f.y0 - 0.5), y1 = ceilPixel(f.y1 - 0.5);
        covers_.push_back({x0, y0, x1 - x0, y1 - y0});
      }
      list_.add(ps1.texture, mode, vertices_, tris, f, straight);
    }
  }
  // The opaque core, to the last pixel: a backdrop covers the stage to its edges.
  const Rect& core = cover.core();
  if (!core.empty() && straight && mode_ == Mode::Colour && ps[0].opaque == SDL_BLENDMODE_NONE) {
    const Point a = k.apply(Point{core.x0 + 0.5, core.y0 + 0.5});
    const Point b = k.apply(Point{core.x1 - 0.5, core.y1 - 0.5});
    const int x0 = ceilPixel(a.x - 0.5), x1 = floorPixel(b.x - 0.5) + 1;
    const int y0 = ceilPixel(a.y - 0.5), y1 = floorPixel(b.y - 0.5) + 1;
    if (x1 > x0 && y1 > y0) covers_.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  for (const SDL_Rect& r : mergeRects(covers_)) list_.addCover(first, r);
}

void Renderer::paintTriangles(DrawTexture& t, std::span<const Point> texels,
                              std::span<const Point> at, std::span<const int> triangles,
                              const ColorTransform& c, std::span<const SDL_Color> tints) {
  painted_ = t.serial;
  Pass ps[3];
  const int n = passes(t, c, ps);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Point& p : at) {
    x0 = std::min(x0, float(p.x)), y0 = std::min(y0, float(p.y));
    x1 = std::max(x1, float(p.x)), y1 = std::max(y1, float(p.y));
  }
  const Footprint f = Footprint::box(x0, y0, x1, y1);
  const float tw = float(t.texWidth), th = float(t.texHeight);
  for (int pass = 0; pass < n; ++pass) {
    vertices_.resize(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      const SDL_Color col = tints.empty() ? ps[pass].color : times(ps[pass].color, tints[i]);
      vertices_[i] = {{float(at[i].x), float(at[i].y)},
                      col,
                      {float(texels[i].x) / tw, float(texels[i].y) / th}};
    }
    // Triangles may overlap one another and reach past what is painted: always blended.
    list_.add(ps[pass].texture, ps[pass].partial, vertices_, triangles, f);
  }
}

}  // namespace rg
