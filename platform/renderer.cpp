#include "platform/renderer.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {

Uint8 unit8(double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// How far one own unit stretches on screen along the matrix's longer axis, in pixels.
double pixelScale(const Affine& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

bool intersect(const SDL_Rect& a, const Rect& b, SDL_Rect& out) {
  if (b.empty()) return false;
  const int x0 = std::max(a.x, int(std::floor(std::max(b.x0, -1e9))));
  const int y0 = std::max(a.y, int(std::floor(std::max(b.y0, -1e9))));
  const int x1 = std::min(a.x + a.w, int(std::ceil(std::min(b.x1, 1e9))));
  const int y1 = std::min(a.y + a.h, int(std::ceil(std::min(b.y1, 1e9))));
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool visible(const ColorTransform& c) { return c.am > 0; }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store)
    : r_(renderer), cache_(renderer, std::move(store)) {
  using F = SDL_BlendFactor;
  // SDL's GL back ends want one operation for colour and alpha.
  const auto compose = [](F sc, F dc, SDL_BlendOperation op, F sa, F da) {
    return SDL_ComposeCustomBlendMode(sc, dc, op, sa, da, op);
  };
  over_ = compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                  SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
  add_ = compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
  // On the GL back ends REV_SUBTRACT is destination minus source (GL's reverse subtract),
  // whatever SDL's header says; a test pins it.
  subtract_ = compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
  multiplyAlpha_ = compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
}

Renderer::~Renderer() = default;

void Renderer::draw(const DisplayObject& root, const Affine& view, const SDL_Rect& clip) {
  cache_.beginFrame();
  stats_.draws = 0;
  stats_.masks = 0;
  view_ = view;
  target_ = SDL_GetRenderTarget(r_);
  SDL_GetRendererOutputSize(r_, &outW_, &outH_);
  SDL_Rect full{0, 0, outW_, outH_};
  if (!SDL_IntersectRect(&clip, &full, &clip_)) clip_ = {0, 0, 0, 0};
  SDL_RenderSetClipRect(r_, &clip_);
  if (clip_.w > 0 && clip_.h > 0) {
    const DisplayObject* holder = root.parent();
    node(root, holder ? view * holder->worldMatrix() : view, ColorTransform{});
  }
  SDL_RenderSetClipRect(r_, nullptr);
  cache_.endFrame();
  ++stats_.frames;
  stats_.rasterizations = cache_.rasterizations();
  stats_.textureBytes = cache_.bytes();
}

void Renderer::node(const DisplayObject& o, const Affine& parent,
                    const ColorTransform& parentColor) {
  if (o.isMask) return;  // drawn only as the stencil of what it masks
  ColorTransform own = o.color;
  own.am *= o.alpha;
  const ColorTransform c = parentColor.concat(own);
  if (!visible(c)) return;
  const Affine m = parent * o.localMatrix();
  if (!m.invertible()) return;
  if (auto mask = o.mask.lock()) {
    masked(o, m, c, *mask);
    return;
  }
  content(o, m, c);
}

void Renderer::content(const DisplayObject& o, const Affine& m, const ColorTransform& c) {
  own(o, m, c);
  for (const auto& child : o.children()) node(*child, m, c);
}

DrawTexture* Renderer::texture(const DisplayObject& o, const Affine& m, Point& origin) {
  const double scale = pixelScale(m);
  if (o.kind() == DisplayObject::Kind::Picture) {
    const auto& p = static_cast<const Picture&>(o);
    if (!p.symbol()) return nullptr;
    origin = p.symbol()->origin;
    return cache_.art(p.svg(), scale);
  }
  if (o.kind() == DisplayObject::Kind::Text) {
    const auto& tf = static_cast<const TextField&>(o);
    if (tf.text.empty()) return nullptr;
    origin = {};
    return cache_.text(tf.style(), tf.text, scale);
  }
  return nullptr;
}

void Renderer::own(const DisplayObject& o, const Affine& m, const ColorTransform& c) {
  if (o.kind() == DisplayObject::Kind::Clip) return;
  SDL_Rect onScreen;
  if (!intersect(clip_, m.apply(o.ownBounds()), onScreen)) return;  // off screen: not rasterized
  Point origin;
  if (DrawTexture* t = texture(o, m, origin)) quad(*t, m, origin, c);
}

Rect Renderer::painted(const DisplayObject& o, const Affine& m) {
  Rect r;
  SDL_Rect onScreen;
  Point origin;
  if (m.invertible() && intersect(clip_, m.apply(o.ownBounds()), onScreen)) {
    if (DrawTexture* t = texture(o, m, origin); t && t->texture) {
      const Rect u = t->units();
      r = m.apply(Rect{u.x0 - origin.x, u.y0 - origin.y, u.x1 - origin.x, u.y1 - origin.y});
    }
  }
  for (const auto& child : o.children()) {
    if (!child->isMask) r.include(painted(*child, m * child->localMatrix()));
  }
  return r;
}

void Renderer::geometry(SDL_Texture* tex, const SDL_Vertex* v, SDL_BlendMode mode) {
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(tex, mode);
  SDL_RenderGeometry(r_, tex, v, 4, kIndices, 6);
  ++stats_.draws;
}

void Renderer::quad(DrawTexture& t, const Affine& m, const Point& origin, const ColorTransform& c) {
  const Rect u = t.units();
  const Point corners[4] = {{u.x0, u.y0}, {u.x1, u.y0}, {u.x1, u.y1}, {u.x0, u.y1}};
  static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Point p = m.apply(Point{corners[i].x - origin.x, corners[i].y - origin.y});
    v[i].position = {float(p.x), float(p.y)};
    v[i].tex_coord = {kUv[i][0], kUv[i][1]};
  }
  auto paint = [&](SDL_Texture* tex, SDL_Color col, SDL_BlendMode mode) {
    if (!tex) return;
    for (auto& x : v) x.color = col;
    geometry(tex, v, mode);
  };
  const double a = std::clamp(c.am, 0.0, 1.0);
  if (depth_ < 0) {
    // A mask's stencil: only coverage counts, not its colour or alpha.
    paint(t.texture.get(), {255, 255, 255, 255}, over_);
    return;
  }
  const double mul[3] = {std::clamp(c.rm, 0.0, 1.0), std::clamp(c.gm, 0.0, 1.0),
                         std::clamp(c.bm, 0.0, 1.0)};
  const double off[3] = {c.ro / 255, c.go / 255, c.bo / 255};
  const bool noMul = mul[0] == 0 && mul[1] == 0 && mul[2] == 0;
  const bool anyPos = off[0] > 0 || off[1] > 0 || off[2] > 0;
  const bool anyNeg = off[0] < 0 || off[1] < 0 || off[2] < 0;
  auto offColour = [&](double sign) {
    return SDL_Color{unit8(std::max(0.0, sign * off[0]) * a), unit8(std::max(0.0, sign * off[1]) * a),
                     unit8(std::max(0.0, sign * off[2]) * a), 255};
  };
  if (noMul && !anyNeg) {
    // A tint: the silhouette in the offset colour, keeping the art's alpha.
    SDL_Color col = offColour(1);
    col.a = unit8(a);
    paint(cache_.silhouette(t), col, over_);
    return;
  }
  paint(t.texture.get(), {unit8(mul[0] * a), unit8(mul[1] * a), unit8(mul[2] * a), unit8(a)}, over_);
  if (anyPos) paint(cache_.silhouette(t), offColour(1), add_);
  if (anyNeg) paint(cache_.silhouette(t), offColour(-1), subtract_);
}

Renderer::Layer* Renderer::layer(int depth) {
  if (std::size_t(depth) >= layers_.size()) layers_.resize(std::size_t(depth) + 1);
  Layer& l = layers_[std::size_t(depth)];
  if (l.width != outW_ || l.height != outH_ || !l.content || !l.mask) {
    auto make = [&] {
      TexturePtr t(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_,
                                     outH_));
      if (t) SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
      return t;
    };
    l.content = make();
    l.mask = make();
    l.width = outW_;
    l.height = outH_;
  }
  return l.content && l.mask ? &l : nullptr;
}

void Renderer::setTarget(SDL_Texture* t, const SDL_Rect& clip) {
  SDL_SetRenderTarget(r_, t);
  SDL_RenderSetClipRect(r_, &clip);
}

void Renderer::clearRect(const SDL_Rect& r) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderFillRect(r_, &r);
}

void Renderer::masked(const DisplayObject& o, const Affine& m, const ColorTransform& c,
                      const DisplayObject& mask) {
  const Affine maskM = view_ * mask.worldMatrix();
  SDL_Rect area;
  if (!intersect(clip_, o.boundsIn(m), area)) return;
  if (!intersect(area, painted(mask, maskM), area)) return;  // nothing of the mask shows here
  const int depth = std::max(depth_, 0);
  Layer* l = layer(depth);
  if (!l) return;
  ++stats_.masks;
  SDL_Texture* outer = SDL_GetRenderTarget(r_);
  const SDL_Rect outerClip = clip_;
  const int outerDepth = depth_;
  clip_ = area;

  // The element alone, over its area of a clear scratch texture.
  setTarget(l->content.get(), area);
  clearRect(area);
  depth_ = depth + 1;
  content(o, m, c);

  // Its mask's coverage, then the element is multiplied by it.
  setTarget(l->mask.get(), area);
  clearRect(area);
  depth_ = -1;
  maskShape(mask, maskM);
  setTarget(l->content.get(), area);
  SDL_SetTextureBlendMode(l->mask.get(), multiplyAlpha_);
  SDL_RenderCopy(r_, l->mask.get(), &area, &area);

  depth_ = outerDepth;
  clip_ = outerClip;
  setTarget(outer, clip_);
  SDL_SetTextureBlendMode(l->content.get(), over_);
  SDL_RenderCopy(r_, l->content.get(), &area, &area);
  stats_.draws += 2;
}

void Renderer::maskShape(const DisplayObject& o, const Affine& m) {
  if (!m.invertible()) return;
  own(o, m, ColorTransform{});
  for (const auto& child : o.children()) {
    if (child->isMask) continue;
    maskShape(*child, m * child->localMatrix());
  }
}

}  // namespace rg
