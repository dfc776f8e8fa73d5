#include "platform/render/cpu_renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas.h"
#include "engine/leaves.h"
#include "platform/art/raster.h"
#include "platform/art/raster_pixels.h"
#include "platform/render/draw_rules.h"
#include "platform/render/letterbox.h"
#include "platform/render/png_file.h"
#include "platform/render/texture_cache.h"

namespace rg {

namespace {

constexpr int kMaxOutput = 8192;

cairo_matrix_t toCairo(const Affine& m) {
  cairo_matrix_t k;
  cairo_matrix_init(&k, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return k;
}

int unit8(double v) {
  return int(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// A colour transform as the GPU renderer's passes apply it, in the bytes of their vertex colours:
// the premultiplied colour times `mul` (alpha times `alpha`), plus the art's coverage times
// `add`, minus its coverage times `take`.
struct Tint {
  int mul[3] = {255, 255, 255};
  int alpha = 255;
  int add[3] = {0, 0, 0};
  int take[3] = {0, 0, 0};

  static Tint of(const ColorTransform& c) {
    Tint t;
    const double a = std::clamp(c.am, 0.0, 1.0);
    const double mul[3] = {std::clamp(c.rm, 0.0, 1.0), std::clamp(c.gm, 0.0, 1.0),
                           std::clamp(c.bm, 0.0, 1.0)};
    const double off[3] = {c.ro / 255, c.go / 255, c.bo / 255};
    for (int i = 0; i < 3; ++i) {
      t.mul[i] = unit8(mul[i] * a);
      t.add[i] = unit8(std::max(0.0, off[i]) * a);
      t.take[i] = unit8(std::max(0.0, -off[i]) * a);
    }
    t.alpha = unit8(a);
    return t;
  }
  // Times a sprite's own colour (bytes, its rgb already times its alpha).
  Tint times(const int rgba[4]) const {
    Tint t = *this;
    for (int i = 0; i < 3; ++i) {
      t.mul[i] = mul[i] * rgba[i] / 255;
      t.add[i] = add[i] * rgba[i] / 255;
      t.take[i] = take[i] * rgba[i] / 255;
    }
    t.alpha = alpha * rgba[3] / 255;
    return t;
  }
  bool none() const {
    return mul[0] == 255 && mul[1] == 255 && mul[2] == 255 && alpha == 255 && add[0] == 0 &&
           add[1] == 0 && add[2] == 0 && take[0] == 0 && take[1] == 0 && take[2] == 0;
  }
};

// A copy of `s` in the colour `t` (a new surface, owned by the caller).
cairo_surface_t* coloured(cairo_surface_t* s, const Tint& t) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) return out;
  cairo_surface_flush(s);
  const unsigned char* from = cairo_image_surface_get_data(s);
  unsigned char* to = cairo_image_surface_get_data(out);
  const int fs = cairo_image_surface_get_stride(s), ts = cairo_image_surface_get_stride(out);
  auto scaled = [](int v, int k) { return (v * k + 127) / 255; };
  for (int y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(from + std::ptrdiff_t(y) * fs);
    auto* dst = reinterpret_cast<std::uint32_t*>(to + std::ptrdiff_t(y) * ts);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = src[x];
      const int a = int(p >> 24);
      if (a == 0) {
        dst[x] = 0;
        continue;
      }
      int ch[3] = {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
      for (int i = 0; i < 3; ++i) {
        ch[i] = std::clamp(scaled(ch[i], t.mul[i]) + scaled(a, t.add[i]) - scaled(a, t.take[i]), 0,
                           255);
      }
      dst[x] = std::uint32_t(scaled(a, t.alpha)) << 24 | std::uint32_t(ch[0]) << 16 |
               std::uint32_t(ch[1]) << 8 | std::uint32_t(ch[2]);
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// The polygon `in` cut to the rectangle x0..x1, y0..y1 (corners far out lose the precision that
// cairo's fixed-point paths keep).
std::vector<Point> cut(std::vector<Point> in, double x0, double y0, double x1, double y1) {
  auto side = [&](std::vector<Point>& poly, auto inside, auto cross) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Point a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  auto atX = [](double x) {
    return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](double y) {
    return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  side(
      in, [&](Point p) { return p.x >= x0; }, atX(x0));
  side(
      in, [&](Point p) { return p.x <= x1; }, atX(x1));
  side(
      in, [&](Point p) { return p.y >= y0; }, atY(y0));
  side(
      in, [&](Point p) { return p.y <= y1; }, atY(y1));
  return in;
}

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool reaches(const Rect& r) const {
    return !r.empty() && r.x1 > x0 && r.x0 < x1 && r.y1 > y0 && r.y0 < y1;
  }
  Box within(const Rect& r) const {
    return {std::max(x0, floorPixel(r.x0)), std::max(y0, floorPixel(r.y0)),
            std::min(x1, ceilPixel(r.x1)), std::min(y1, ceilPixel(r.y1))};
  }
};

}  // namespace

// Lays each primitive onto a cairo context as the GPU renderer's passes do.
class CpuPainter : public Canvas {
 public:
  CpuPainter(CpuRenderer& r, cairo_t* cr, const Affine& view, Box clip)
      : r_(r), cr_(cr), view_(view), clip_(clip) {}

  // The element and its children (the walk of the GPU renderer: masks show only as stencils).
  void visit(const DisplayObject& o, const Affine& m, const ColorTransform& c) {
    o.draw(*this, m, c);
    for (const auto& child : o.children()) {
      Affine cm;
      ColorTransform cc;
      if (stencil_) {
        if (child->isMask()) continue;
        cm = m * child->localMatrix();
        if (!cm.invertible()) continue;
      } else if (!inherit(*child, m, c, cm, cc)) {
        continue;
      }
      if (child->masked()) {
        piece(*child, cm, cc);
      } else {
        visit(*child, cm, cc);
      }
    }
  }

  // A masked element: what it draws, kept where its mask paints.
  void piece(const DisplayObject& o, const Affine& m, const ColorTransform& c) {
    // Masked elements inside a mask are not composed: they leave no stencil.
    if (stencil_) return;
    const auto mask = o.mask();
    if (!mask) return;
    const Box box = clip_.within(o.boundsIn(m));
    if (box.empty()) return;
    const Box before = clip_;
    clip_ = box;
    cairo_save(cr_);
    cairo_rectangle(cr_, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr_);
    cairo_push_group(cr_);
    visit(o, m, c);
    cairo_pattern_t* content = cairo_pop_group(cr_);
    cairo_push_group(cr_);
    stencil_ = true;
    visit(*mask, view_ * mask->worldMatrix(), ColorTransform{});
    stencil_ = false;
    cairo_pattern_t* shape = cairo_pop_group(cr_);
    cairo_set_source(cr_, content);
    cairo_mask(cr_, shape);
    cairo_pattern_destroy(shape);
    cairo_pattern_destroy(content);
    cairo_restore(cr_);
    clip_ = before;
  }

  void drawing(const Symbol& art, const Affine& m, const ColorTransform& c) override {
    if (!clip_.reaches(m.apply(art.bounds))) return;
    const SvgDocument* doc = r_.store_->get(art.svg);
    const double scale = pixelScale(m);
    if (!doc || !(scale > 0) || !std::isfinite(scale)) return;
    const RasterShape shape = svgRasterShape(*doc, std::min(scale, capOf(*doc)), TextureCache::kPad,
                                             TextureCache::kMaxSide);
    if (doc->filtered() || double(shape.width) * shape.height <= double(kTile) * kTile * 2) {
      Raster raster = art_(art, scale);
      if (!raster.image.ok()) return;
      lay(raster.image.surface(), base(raster, m, art.origin), Tint::of(c));
      return;
    }
    // Large: made and laid a tile at a time, so that a picture holds one tile of it, not all of
    // it; tiles off the picture are not made. Each tile is made a pixel wider all round than it
    // lays, so that sampling across its edges reads the same pixels as the whole raster would.
    ++r_.rasterizations_;
    Raster whole;
    whole.scale = shape.scale;
    whole.pad = TextureCache::kPad;
    const Affine toPixels = base(whole, m, art.origin);
    const Tint t = Tint::of(c);
    for (int y0 = 0; y0 < shape.height; y0 += kTile) {
      for (int x0 = 0; x0 < shape.width; x0 += kTile) {
        const int x1 = std::min(shape.width, x0 + kTile), y1 = std::min(shape.height, y0 + kTile);
        if (!clip_.reaches(toPixels.apply(Rect{double(x0), double(y0), double(x1), double(y1)}))) {
          continue;
        }
        const int mx0 = std::max(0, x0 - 1), my0 = std::max(0, y0 - 1);
        const int mx1 = std::min(shape.width, x1 + 1), my1 = std::min(shape.height, y1 + 1);
        Raster part =
            rasterizeSvgPart(*doc, shape.scale, TextureCache::kPad, TextureCache::kMaxSide, mx0,
                             my0, mx1 - mx0, my1 - my0, &memory_);
        if (!part.image.ok()) return;
        const Affine partToPixels = toPixels * Affine{1, 0, 0, 1, double(mx0), double(my0)};
        lay(part.image.surface(), partToPixels, t,
            Rect{double(x0 - mx0), double(y0 - my0), double(x1 - mx0), double(y1 - my0)});
      }
    }
  }

  void text(const TextStyle& style, const std::string& value, const Affine& m,
            const ColorTransform& c) override {
    if (value.empty() || !clip_.reaches(m.apply(Rect{0, 0, style.width, style.height}))) return;
    const double room = TextureCache::kMaxSide - 2 * TextureCache::kPad;
    const double cap = std::min(room / style.width, room / style.height);
    Raster raster = rasterizeText(style, value, std::min(pixelScale(m), cap), TextureCache::kPad,
                                  TextureCache::kMaxSide);
    ++r_.rasterizations_;
    if (!raster.image.ok()) return;
    lay(raster.image.surface(), base(raster, m, {}), Tint::of(c));
  }

  void mesh(const Symbol& art, std::span<const MeshPoint> points, std::span<const int> triangles,
            const Affine& m, const ColorTransform& c) override {
    if (points.empty() || triangles.size() < 3) return;
    Rect box;
    std::vector<Point> at;
    for (const MeshPoint& p : points) {
      at.push_back(m.apply(p.at));
      box.include(at.back());
    }
    if (!clip_.reaches(box)) return;
    // The drawing is rasterized at the largest scale any triangle shows it at.
    const double scale = meshScale(points, triangles, at);
    if (!(scale > 0)) return;
    Raster raster = art_(art, scale);
    if (!raster.image.ok()) return;
    cairo_surface_t* s = raster.image.surface();
    const Tint t = Tint::of(c);
    cairo_surface_t* own = stencil_ || t.none() ? nullptr : coloured(s, t);
    const double k = raster.scale;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      Point tx[3], px[3];
      for (int j = 0; j < 3; ++j) {
        const MeshPoint& p = points[std::size_t(triangles[i + std::size_t(j)])];
        tx[j] = {(p.art.x + art.origin.x) * k + raster.pad,
                 (p.art.y + art.origin.y) * k + raster.pad};
        px[j] = at[std::size_t(triangles[i + std::size_t(j)])];
      }
      const Affine texels{tx[1].x - tx[0].x, tx[1].y - tx[0].y, tx[2].x - tx[0].x,
                          tx[2].y - tx[0].y, tx[0].x,           tx[0].y};
      const Affine pixels{px[1].x - px[0].x, px[1].y - px[0].y, px[2].x - px[0].x,
                          px[2].y - px[0].y, px[0].x,           px[0].y};
      if (!texels.invertible() || !pixels.invertible()) continue;
      const Affine toPixels = pixels * texels.inverse();
      const auto q =
          cut({px[0], px[1], px[2]}, clip_.x0 - 1, clip_.y0 - 1, clip_.x1 + 1, clip_.y1 + 1);
      if (q.size() < 3) continue;
      cairo_save(cr_);
      cairo_new_path(cr_);
      cairo_move_to(cr_, q[0].x, q[0].y);
      for (std::size_t j = 1; j < q.size(); ++j) cairo_line_to(cr_, q[j].x, q[j].y);
      cairo_close_path(cr_);
      // Triangles as the GPU fills them: each pixel whose centre is inside, no seams between.
      cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
      cairo_pattern_t* p = sampled(own ? own : s, toPixels);
      cairo_set_source(cr_, p);
      cairo_fill(cr_);
      cairo_pattern_destroy(p);
      cairo_restore(cr_);
    }
    if (own) cairo_surface_destroy(own);
  }

  void sprites(const Symbol& art, std::span<const Sprite> sprites, const Affine& m,
               const ColorTransform& c) override {
    if (sprites.empty()) return;
    double largest = 0;
    Rect box;
    for (const Sprite& s : sprites) {
      largest = std::max(largest, std::abs(s.scale));
      const Affine one = m * Affine::compose(s.x, s.y, s.scale, s.scale, s.rotation);
      box.include(one.apply(art.bounds));
    }
    if (!clip_.reaches(box)) return;
    Raster raster = art_(art, pixelScale(m) * largest);
    if (!raster.image.ok()) return;
    const Tint t = Tint::of(c);
    for (const Sprite& s : sprites) {
      if (!(s.alpha > 0) || s.scale == 0) continue;
      const auto unit = [](double v) { return unit8(v); };
      const int own[4] = {unit(((s.rgb >> 16) & 0xff) / 255.0 * s.alpha),
                          unit(((s.rgb >> 8) & 0xff) / 255.0 * s.alpha),
                          unit((s.rgb & 0xff) / 255.0 * s.alpha), unit(s.alpha)};
      lay(raster.image.surface(),
          base(raster, m * Affine::compose(s.x, s.y, s.scale, s.scale, s.rotation), art.origin),
          t.times(own));
    }
  }

 private:
  // Pixels along a side of a tile of a large drawing.
  static constexpr int kTile = 512;

  // The largest scale of a drawing that the GPU renderer's largest texture holds.
  static double capOf(const SvgDocument& doc) {
    const double room = TextureCache::kMaxSide - 2 * TextureCache::kPad;
    return std::min(room / doc.width(), room / doc.height());
  }

  // The drawing rasterized at `scale` (within the largest texture the GPU renderer makes).
  Raster art_(const Symbol& art, double scale) {
    const SvgDocument* doc = r_.store_->get(art.svg);
    if (!doc || !(scale > 0) || !std::isfinite(scale)) return {};
    ++r_.rasterizations_;
    return rasterizeSvg(*doc, std::min(scale, capOf(*doc)), TextureCache::kPad,
                        TextureCache::kMaxSide, &memory_);
  }

  // From a raster's pixels to the target's, for an element at `m` with `origin`.
  static Affine base(const Raster& r, const Affine& m, const Point& origin) {
    const double s = r.scale;
    return m * Affine{1 / s, 0, 0, 1 / s, -r.pad / s - origin.x, -r.pad / s - origin.y};
  }

  // A pattern sampling `s` bilinearly, its pixels placed by `toPixels`; clear beyond its edges.
  static cairo_pattern_t* sampled(cairo_surface_t* s, const Affine& toPixels) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    cairo_matrix_t k = toCairo(toPixels.inverse());
    cairo_pattern_set_matrix(p, &k);
    cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
    return p;
  }

  // Lays the raster `s` over the target, in colour `t` (a stencil: as it is); only its pixels
  // within `part` where one is given.
  void lay(cairo_surface_t* s, const Affine& toPixels, const Tint& t, Rect part = {}) {
    if (!toPixels.invertible()) return;
    cairo_surface_t* own = stencil_ || t.none() ? nullptr : coloured(s, t);
    cairo_surface_t* from = own ? own : s;
    if (part.empty()) {
      part = {0, 0, double(cairo_image_surface_get_width(from)),
              double(cairo_image_surface_get_height(from))};
    }
    const auto q =
        cut({toPixels.apply(Point{part.x0, part.y0}), toPixels.apply(Point{part.x1, part.y0}),
             toPixels.apply(Point{part.x1, part.y1}), toPixels.apply(Point{part.x0, part.y1})},
            clip_.x0 - 1, clip_.y0 - 1, clip_.x1 + 1, clip_.y1 + 1);
    if (q.size() < 3) {
      if (own) cairo_surface_destroy(own);
      return;
    }
    cairo_save(cr_);
    cairo_new_path(cr_);
    cairo_move_to(cr_, q[0].x, q[0].y);
    for (std::size_t i = 1; i < q.size(); ++i) cairo_line_to(cr_, q[i].x, q[i].y);
    cairo_close_path(cr_);
    // Its rim is clear pixels: the quad's own edge needs no smoothing.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_pattern_t* p = sampled(from, toPixels);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
    cairo_restore(cr_);
    if (own) cairo_surface_destroy(own);
  }

  CpuRenderer& r_;
  cairo_t* cr_;
  Affine view_;  // stage to the target's pixels
  Box clip_;     // what is not drawn outside of (nor rasterized)
  bool stencil_ = false;
  RasterMemory memory_;  // each raster is laid before the next is made
};

namespace {

// The root as the GPU renderer draws a frame: under its holders' places, within `clip`.
void drawRoot(CpuRenderer& r, cairo_t* cr, const DisplayObject& root, const Affine& view,
              const SDL_Rect& clip) {
  const Box box{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  if (box.empty()) return;
  const DisplayObject* holder = root.parent();
  const Affine base = holder ? view * holder->worldMatrix() : view;
  Affine m;
  ColorTransform c;
  if (!inherit(root, base, ColorTransform{}, m, c)) return;
  cairo_save(cr);
  cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  cairo_clip(cr);
  CpuPainter painter(r, cr, view, box);
  if (root.masked()) {
    painter.piece(root, m, c);
  } else {
    painter.visit(root, m, c);
  }
  cairo_restore(cr);
}

void fill(cairo_t* cr, const SDL_Rect& r, std::uint32_t rgb) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                       (rgb & 0xff) / 255.0);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

bool CpuRenderer::render(const DisplayObject& root, double stageW, double stageH, int outW,
                         int outH, Image& out, std::string& error, bool fileOrder) {
  if (outW <= 0 || outH <= 0 || outW > kMaxOutput || outH > kMaxOutput) {
    error = "picture size " + std::to_string(outW) + "x" + std::to_string(outH) + " is unusable";
    return false;
  }
  out.width = outW;
  out.height = outH;
  out.fileOrder = false;
  out.pixels.assign(std::size_t(outW) * std::size_t(outH), 0xff000000u);
  cairo_surface_t* target =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out.pixels.data()),
                                          CAIRO_FORMAT_ARGB32, outW, outH, outW * 4);
  cairo_t* cr = cairo_create(target);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    error = "cannot draw the picture: out of memory";
    return false;
  }
  // The margins (black where nothing of the scene reaches past the stage), as the GPU frame lays
  // them.
  const Letterbox box = Letterbox::fit(stageW, stageH, outW, outH);
  const auto margins = box.margins(outW, outH);
  if (!margins.empty()) {
    const auto parts = marginParts(root, box.stageW, box.stageH);
    if (!parts.empty()) {
      for (const auto& margin : margins) fill(cr, margin.pixels, stageColor);
      for (const auto& margin : margins) {
        auto view = std::make_shared<MarginView>(parts, margin);
        drawRoot(*this, cr, *view, box.stageToPixels(), margin.pixels);
      }
    }
  }
  // The stage on its colour.
  SDL_Rect stage{};
  const SDL_Rect full{0, 0, outW, outH};
  SDL_IntersectRect(&box.stage, &full, &stage);
  if (stage.w > 0 && stage.h > 0) {
    fill(cr, stage, stageColor);
    drawRoot(*this, cr, root, box.stageToPixels(), stage);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  if (fileOrder) {
    // R, G, B, A bytes in place; the picture is opaque, so its colour needs no unpremultiplying.
    for (std::uint32_t& p : out.pixels) {
      const std::uint32_t argb = p;
      auto* b = reinterpret_cast<unsigned char*>(&p);
      b[0] = (argb >> 16) & 0xff, b[1] = (argb >> 8) & 0xff, b[2] = argb & 0xff, b[3] = argb >> 24;
    }
    out.fileOrder = true;
  }
  return true;
}

bool CpuRenderer::renderPng(const DisplayObject& root, double stageW, double stageH, int outW,
                            int outH, const std::string& file, std::string& error) {
  Image image;
  return render(root, stageW, stageH, outW, outH, image, error, true) &&
         writePngFile(image, file, error);
}

}  // namespace rg
