#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace rg {

struct Point {
  double x = 0;
  double y = 0;
};

// Axis-aligned rectangle; an empty one has x0 > x1.
struct Rect {
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();

  bool empty() const { return x0 > x1 || y0 > y1; }
  double width() const { return empty() ? 0 : x1 - x0; }
  double height() const { return empty() ? 0 : y1 - y0; }
  Point centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  void include(Point p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  void include(const Rect& r) {
    if (r.empty()) return;
    include(Point{r.x0, r.y0});
    include(Point{r.x1, r.y1});
  }
  // The part inside both; empty when they do not meet.
  Rect intersect(const Rect& r) const {
    if (empty() || r.empty()) return {};
    Rect out{std::max(x0, r.x0), std::max(y0, r.y0), std::min(x1, r.x1), std::min(y1, r.y1)};
    return out.empty() ? Rect{} : out;
  }
  bool contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  // Touching edges count as overlap, as a drop that grazes its target snaps.
  bool overlaps(const Rect& r) const {
    return !empty() && !r.empty() && x0 <= r.x1 && r.x0 <= x1 && y0 <= r.y1 && r.y0 <= y1;
  }
};

// 2x3 affine matrix: [a c tx; b d ty].
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  // this * o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  bool invertible() const { return std::abs(determinant()) > 1e-12; }
  Affine inverse() const {
    const double det = determinant();
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect apply(const Rect& r) const {
    Rect out;
    if (r.empty()) return out;
    out.include(apply(Point{r.x0, r.y0}));
    out.include(apply(Point{r.x1, r.y0}));
    out.include(apply(Point{r.x0, r.y1}));
    out.include(apply(Point{r.x1, r.y1}));
    return out;
  }
};

// Per-channel multiply then add (offsets in 0..255 colour units), as drawn pixels are coloured.
struct ColorTransform {
  double rm = 1, gm = 1, bm = 1, am = 1;
  double ro = 0, go = 0, bo = 0, ao = 0;

  // Equal in every multiplier and offset.
  bool operator==(const ColorTransform&) const = default;
  // Changes no colour.
  bool identity() const {
    return rm == 1 && gm == 1 && bm == 1 && am == 1 && ro == 0 && go == 0 && bo == 0 && ao == 0;
  }
  // Every pixel takes the colour, keeping its own alpha.
  static ColorTransform tint(unsigned rgb) {
    ColorTransform t;
    t.rm = t.gm = t.bm = 0;
    t.ro = (rgb >> 16) & 0xff;
    t.go = (rgb >> 8) & 0xff;
    t.bo = rgb & 0xff;
    return t;
  }
  // 0 is black, 1 unchanged, 2 white.
  static ColorTransform brightness(double v) {
    v = std::clamp(v, 0.0, 2.0);
    ColorTransform t;
    if (v <= 1) {
      t.rm = t.gm = t.bm = v;
    } else {
      t.rm = t.gm = t.bm = 2 - v;
      t.ro = t.go = t.bo = (v - 1) * 255;
    }
    return t;
  }
  double brightnessValue() const { return ro > 0 ? 1 + ro / 255 : rm; }
  // Inner transform applied first, then this one.
  ColorTransform concat(const ColorTransform& in) const {
    ColorTransform o;
    o.rm = rm * in.rm;
    o.gm = gm * in.gm;
    o.bm = bm * in.bm;
    o.am = am * in.am;
    o.ro = rm * in.ro + ro;
    o.go = gm * in.go + go;
    o.bo = bm * in.bo + bo;
    o.ao = am * in.ao + ao;
    return o;
  }
};

}  // namespace rg
