#include "platform/render/renderer_batches.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace rg {

namespace {

// How many batches back a part looks for one to join; bounds the cost of a frame of many.
constexpr std::size_t kLookBack = 256;
// The side of a cell of the grid that tells what opaque parts cover, in pixels.
constexpr int kCell = 16;

// Whether two convex quads may share a pixel: no edge of either separates them by a pixel's
// margin (rounding and pixel centres on an edge stay on the safe side). Unknown is yes.
bool mayOverlap(const Footprint& a, const Footprint& b) {
  constexpr float kMargin = 1;
  if (a.x1 + kMargin < b.x0 || b.x1 + kMargin < a.x0 || a.y1 + kMargin < b.y0 ||
      b.y1 + kMargin < a.y0) {
    return false;
  }
  auto separates = [](const Footprint& u, const Footprint& v) {
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint p = u.p[i], q = u.p[(i + 1) % 4];
      const float nx = q.y - p.y, ny = p.x - q.x;
      const float len = std::hypot(nx, ny);
      if (!(len > 0)) continue;
      float ua = INFINITY, ub = -INFINITY, va = INFINITY, vb = -INFINITY;
      for (int k = 0; k < 4; ++k) {
        const float du = (u.p[k].x * nx + u.p[k].y * ny) / len;
        const float dv = (v.p[k].x * nx + v.p[k].y * ny) / len;
        ua = std::min(ua, du), ub = std::max(ub, du);
        va = std::min(va, dv), vb = std::max(vb, dv);
      }
      if (ub + kMargin < va || vb + kMargin < ua) return true;
    }
    return false;
  };
  return !separates(a, b) && !separates(b, a);
}

// The pixels a part may touch, within the clip.
SDL_Rect touched(const Footprint& f, const SDL_Rect& clip) {
  const float x0 = std::max(f.x0, float(clip.x)), y0 = std::max(f.y0, float(clip.y));
  const float x1 = std::min(f.x1, float(clip.x + clip.w)),
              y1 = std::min(f.y1, float(clip.y + clip.h));
  if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
  const int ix = int(std::floor(x0)), iy = int(std::floor(y0));
  return {ix, iy, int(std::ceil(x1)) - ix, int(std::ceil(y1)) - iy};
}

}  // namespace

Footprint Footprint::box(float x0, float y0, float x1, float y1) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, x0, y0, x1, y1};
}

void DrawList::add(SDL_Texture* texture, SDL_BlendMode mode, std::span<const SDL_Vertex> v,
                   std::span<const int> indices, const Footprint& where, bool rectangle) {
  if (!texture || v.empty() || indices.empty()) return;
  Part p{texture,
         mode,
         int(vertices_.size()),
         int(v.size()),
         int(indices_.size()),
         int(indices.size()),
         where,
         rectangle && v.size() == 4};
  // Not a number anywhere: it may lie anywhere.
  if (!(where.x0 <= where.x1 && where.y0 <= where.y1)) {
    p.where = Footprint::box(-INFINITY, -INFINITY, INFINITY, INFINITY);
    p.rectangle = false;
  }
  vertices_.insert(vertices_.end(), v.begin(), v.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  parts_.push_back(p);
}

void DrawList::addCover(std::size_t first, const SDL_Rect& opaque) {
  if (opaque.w > 0 && opaque.h > 0) covers_.push_back({first, opaque});
}

bool DrawList::join(Part& a, const Part& b) {
  if (!a.rectangle || !b.rectangle || a.texture != b.texture || a.mode != b.mode) return false;
  SDL_Vertex* u = vertices_.data() + a.firstVertex;
  const SDL_Vertex* v = vertices_.data() + b.firstVertex;
  const auto same = [](const SDL_Color& x, const SDL_Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  };
  // b starts where a ends, on the same rows of pixels and of texels.
  if (!(u[1].position.x == v[0].position.x && u[1].position.y == v[0].position.y &&
        u[2].position.y == v[3].position.y && u[1].tex_coord.x == v[0].tex_coord.x &&
        u[1].tex_coord.y == v[0].tex_coord.y && u[2].tex_coord.y == v[3].tex_coord.y &&
        same(u[0].color, v[0].color))) {
    return false;
  }
  u[1].position.x = u[2].position.x = v[1].position.x;
  u[1].tex_coord.x = u[2].tex_coord.x = v[1].tex_coord.x;
  a.where = Footprint::box(u[0].position.x, u[0].position.y, u[2].position.x, u[2].position.y);
  return true;
}

bool DrawList::trim(Part& p, const SDL_Rect& clip, int cols, int x0, int y0, int x1, int y1) {
  int ux0 = x1, uy0 = y1, ux1 = x0, uy1 = y0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = cells_.data() + std::size_t(y) * cols;
    for (int x = x0; x < x1; ++x) {
      if (row[x]) continue;
      ux0 = std::min(ux0, x), ux1 = std::max(ux1, x + 1);
      uy0 = std::min(uy0, y), uy1 = std::max(uy1, y + 1);
    }
  }
  if (ux1 <= ux0) return false;
  if (ux0 == x0 && uy0 == y0 && ux1 == x1 && uy1 == y1) return true;
  // The pixels beyond the uncovered cells' box are painted over opaque later: cut them off,
  // moving the texture coordinates along with the edges.
  SDL_Vertex* v = vertices_.data() + p.firstVertex;
  const float l = std::max(v[0].position.x, float(clip.x + ux0 * kCell));
  const float r = std::min(v[1].position.x, float(clip.x + ux1 * kCell));
  const float t = std::max(v[0].position.y, float(clip.y + uy0 * kCell));
  const float b = std::min(v[2].position.y, float(clip.y + uy1 * kCell));
  if (!(r > l && b > t)) return false;
  const float w = v[1].position.x - v[0].position.x, h = v[2].position.y - v[0].position.y;
  if (!(w > 0 && h > 0)) return true;
  const float u0 = v[0].tex_coord.x, u1 = v[1].tex_coord.x;
  const float t0 = v[0].tex_coord.y, t1 = v[2].tex_coord.y;
  const float x00 = v[0].position.x, y00 = v[0].position.y;
  const float ul = u0 + (l - x00) / w * (u1 - u0), ur = u0 + (r - x00) / w * (u1 - u0);
  const float vt = t0 + (t - y00) / h * (t1 - t0), vb = t0 + (b - y00) / h * (t1 - t0);
  v[0].position = {l, t}, v[0].tex_coord = {ul, vt};
  v[1].position = {r, t}, v[1].tex_coord = {ur, vt};
  v[2].position = {r, b}, v[2].tex_coord = {ur, vb};
  v[3].position = {l, b}, v[3].tex_coord = {ul, vb};
  p.where = Footprint::box(l, t, r, b);
  return true;
}

double DrawList::cost(std::size_t from, std::size_t to, const SDL_Rect& clip) const {
  double sum = 0;
  for (std::size_t i = from; i < std::min(to, parts_.size()); ++i) {
    const SDL_Rect t = touched(parts_[i].where, clip);
    if (t.w <= 0 || t.h <= 0) continue;
    sum += double(t.w) * t.h * (parts_[i].mode == SDL_BLENDMODE_NONE ? 1 : kBlendCost);
  }
  return sum;
}

void DrawList::clear() {
  parts_.clear();
  covers_.clear();
  vertices_.clear();
  indices_.clear();
}

bool DrawList::hide(const SDL_Rect& clip, RenderStats& stats, std::size_t from) {
  hidden_.assign(parts_.size(), 0);
  std::fill_n(hidden_.begin(), std::min(from, hidden_.size()), 1);
  const int cols = (clip.w + kCell - 1) / kCell, rows = (clip.h + kCell - 1) / kCell;
  cells_.assign(std::size_t(std::max(0, cols)) * std::size_t(std::max(0, rows)), 0);
  if (cells_.empty()) return false;
  // Cells a rectangle touches (for a part) or wholly covers (for an opaque one), clip-relative.
  auto span = [&](int a, int b, int len, int n, bool inner, int& c0, int& c1) {
    c0 = inner ? (a + kCell - 1) / kCell : a / kCell;
    c1 = inner ? (b >= len ? n : b / kCell) : (b + kCell - 1) / kCell;
    c0 = std::clamp(c0, 0, n), c1 = std::clamp(c1, 0, n);
  };
  // Marks the cells an opaque rectangle wholly covers. A cell at the clip's edge counts as
  // covered when the cover has all of it that is inside.
  auto cover = [&](const SDL_Rect& rect) {
    SDL_Rect c;
    if (!SDL_IntersectRect(&rect, &clip, &c)) return;
    int x0, x1, y0, y1;
    span(c.x - clip.x, c.x + c.w - clip.x, clip.w, cols, true, x0, x1);
    span(c.y - clip.y, c.y + c.h - clip.y, clip.h, rows, true, y0, y1);
    for (int y = y0; y < y1; ++y) {
      std::fill_n(cells_.data() + std::size_t(y) * cols + x0, std::max(0, x1 - x0), 1);
    }
  };
  std::size_t next = covers_.size();
  for (std::size_t i = parts_.size(); i-- > from;) {
    // Covers of parts from i + 1 on now hide what lies under them.
    for (; next > 0 && covers_[next - 1].first > i; --next) cover(covers_[next - 1].rect);
    const Part& p = parts_[i];
    const SDL_Rect t = touched(p.where, clip);
    if (t.w <= 0 || t.h <= 0) {
      hidden_[i] = 1;
      continue;
    }
    int x0, x1, y0, y1;
    span(t.x - clip.x, t.x + t.w - clip.x, clip.w, cols, false, x0, x1);
    span(t.y - clip.y, t.y + t.h - clip.y, clip.h, rows, false, y0, y1);
    bool covered = true;
    if (p.rectangle) {
      covered = !trim(parts_[i], clip, cols, x0, y0, x1, y1);
    } else {
      for (int y = y0; y < y1 && covered; ++y) {
        const std::uint8_t* row = cells_.data() + std::size_t(y) * cols;
        covered = std::all_of(row + x0, row + x1, [](std::uint8_t c) { return c != 0; });
      }
    }
    if (covered) {
      hidden_[i] = 1;
      ++stats.covered;
      continue;
    }
  }
  // Covers listed before every part still count for the clip as a whole.
  for (; next > 0; --next) cover(covers_[next - 1].rect);
  return std::all_of(cells_.begin(), cells_.end(), [](std::uint8_t c) { return c != 0; });
}

void DrawList::submit(SDL_Renderer* r, const SDL_Rect& clip, RenderStats& stats,
                      const std::uint32_t* background, std::size_t from) {
  const bool covered = hide(clip, stats, from);
  if (background && !covered) {
    stats.background = true;
    const std::uint32_t c = *background;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    // Clearing the whole target is the driver's fast path; a part of it is a filled rectangle.
    if (clip.x == 0 && clip.y == 0 && clip.w == w && clip.h == h) {
      SDL_RenderSetClipRect(r, nullptr);
      SDL_RenderClear(r);
    } else {
      SDL_RenderSetClipRect(r, nullptr);
      SDL_RenderFillRect(r, &clip);
    }
  }
  for (std::size_t n = from; n < parts_.size(); ++n) {
    if (hidden_[n]) continue;
    // Neighbouring rectangles of one texture along a row go out as one: the driver's cost is
    // partly per triangle, and chunks were only for hiding.
    std::size_t last = n;
    while (last + 1 < parts_.size() && !hidden_[last + 1] && join(parts_[n], parts_[last + 1])) {
      ++last;
    }
    const Part& p = parts_[n];
    n = last;  // the parts joined in go out with it
    ++stats.draws;
    const SDL_Rect t = touched(p.where, clip);
    stats.pixels += double(t.w) * t.h;
    Batch* into = nullptr;
    const std::size_t oldest = queued_ > kLookBack ? queued_ - kLookBack : 0;
    for (std::size_t i = queued_; i-- > oldest;) {
      Batch& b = batches_[i];
      if (b.texture == p.texture && b.mode == p.mode) {
        into = &b;
        break;
      }
      const Footprint whole{{}, b.x0, b.y0, b.x1, b.y1};
      constexpr float kMargin = 1;
      if (whole.x1 + kMargin < p.where.x0 || p.where.x1 + kMargin < whole.x0 ||
          whole.y1 + kMargin < p.where.y0 || p.where.y1 + kMargin < whole.y0) {
        continue;
      }
      const bool blocked = std::any_of(b.quads.begin(), b.quads.end(),
                                       [&](const Footprint& q) { return mayOverlap(q, p.where); });
      if (blocked) break;
    }
    if (!into) {
      if (queued_ == batches_.size()) batches_.emplace_back();
      into = &batches_[queued_++];
      into->texture = p.texture;
      into->mode = p.mode;
      into->x0 = into->y0 = INFINITY;
      into->x1 = into->y1 = -INFINITY;
    }
    const int first = int(into->vertices.size());
    into->vertices.insert(into->vertices.end(), vertices_.begin() + p.firstVertex,
                          vertices_.begin() + p.firstVertex + p.vertexCount);
    for (int k = 0; k < p.indexCount; ++k)
      into->indices.push_back(first + indices_[p.firstIndex + k]);
    into->quads.push_back(p.where);
    into->x0 = std::min(into->x0, p.where.x0), into->y0 = std::min(into->y0, p.where.y0);
    into->x1 = std::max(into->x1, p.where.x1), into->y1 = std::max(into->y1, p.where.y1);
  }
  SDL_RenderSetClipRect(r, &clip);
  for (std::size_t i = 0; i < queued_; ++i) {
    Batch& b = batches_[i];
    SDL_SetTextureBlendMode(b.texture, b.mode);
    SDL_RenderGeometry(r, b.texture, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                       int(b.indices.size()));
    ++stats.calls;
    b.vertices.clear();
    b.indices.clear();
    b.quads.clear();
  }
  queued_ = 0;
  clear();
}

}  // namespace rg
