#include "platform/renderer.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {

Uint8 unit8(double v) {
  return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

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

bool visible(const ColorTransform& c) {
  return c.am > 0;
}

// How many batches back a quad looks for one to join; bounds the cost of a frame of many.
constexpr std::size_t kLookBack = 256;

// Whether two convex quads may share a pixel: no edge of either separates them by a pixel's
// margin (rounding and pixel centres on an edge stay on the safe side). Unknown is yes.
template <typename Q>
bool mayOverlap(const Q& a, const Q& b) {
  constexpr float kMargin = 1;
  if (a.x1 + kMargin < b.x0 || b.x1 + kMargin < a.x0 || a.y1 + kMargin < b.y0 ||
      b.y1 + kMargin < a.y0) {
    return false;
  }
  auto separates = [](const Q& u, const Q& v) {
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
  inMask_ = compose(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                    SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
}

Renderer::~Renderer() = default;

void Renderer::draw(const DisplayObject& root, const Affine& view, const SDL_Rect& clip) {
  cache_.beginFrame();
  stats_.draws = 0;
  stats_.calls = 0;
  stats_.masks = 0;
  stats_.pixels = 0;
  view_ = view;
  SDL_Texture* target = SDL_GetRenderTarget(r_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  const SDL_Rect full{0, 0, w, h};
  if (!SDL_IntersectRect(&clip, &full, &clip_)) clip_ = {0, 0, 0, 0};
  shiftX_ = shiftY_ = 0;
  mode_ = Mode::Colour;
  composed_.clear();
  jobs_.clear();
  outW_ = w, outH_ = h;
  for (auto& s : scratch_) s->busy = false;
  if (clip_.w > 0 && clip_.h > 0) {
    const DisplayObject* holder = root.parent();
    const Affine base = holder ? view * holder->worldMatrix() : view;
    prepare(root, base, ColorTransform{}, clip_, 0);
    if (!jobs_.empty()) {
      composeAll();
      flush();
      SDL_SetRenderTarget(r_, target);
      shiftX_ = shiftY_ = 0;
      clip_ = {0, 0, 0, 0};
      SDL_IntersectRect(&clip, &full, &clip_);
    }
    SDL_RenderSetClipRect(r_, &clip_);
    node(root, base, ColorTransform{});
  }
  flush();
  SDL_RenderSetClipRect(r_, nullptr);
  cache_.endFrame();
  const std::uint64_t frame = ++stats_.frames;
  // Scratch textures unused for a while go: a screen without masks holds none.
  std::erase_if(scratch_, [&](const auto& s) { return s->lastUsed + 120 < frame; });
  stats_.rasterizations = cache_.rasterizations();
  stats_.textureBytes = cache_.bytes();
}

// An element's matrix and colour from its holder's; false when nothing of it can show (a mask is
// drawn only as the stencil of what it masks).
bool Renderer::inherit(const DisplayObject& o, const Affine& parent,
                       const ColorTransform& parentColor, Affine& m, ColorTransform& c) const {
  if (o.isMask) return false;
  ColorTransform mine = o.color;
  mine.am *= o.alpha;
  c = parentColor.concat(mine);
  if (!visible(c)) return false;
  m = parent * o.localMatrix();
  return m.invertible();
}

void Renderer::prepare(const DisplayObject& o, const Affine& parent,
                       const ColorTransform& parentColor, const SDL_Rect& clip, int level) {
  Affine m;
  ColorTransform c;
  if (!inherit(o, parent, parentColor, m, c)) return;
  auto mask = o.mask.lock();
  if (!mask) {
    for (const auto& child : o.children()) prepare(*child, m, c, clip, level);
    return;
  }
  Job j;
  j.element = &o;
  j.mask = mask.get();
  j.m = m;
  j.maskM = view_ * mask->worldMatrix();
  j.c = c;
  j.level = level;
  clip_ = clip;  // what painted() culls against
  if (!intersect(clip, o.boundsIn(m), j.area)) return;
  if (!intersect(j.area, painted(*mask, j.maskM), j.area)) return;  // nothing of it shows
  const SDL_Rect area = j.area;
  jobs_.push_back(j);
  // Masked elements inside this one are composed first, one level deeper: it is drawn over them.
  for (const auto& child : o.children()) prepare(*child, m, c, area, level + 1);
}

void Renderer::node(const DisplayObject& o, const Affine& parent,
                    const ColorTransform& parentColor) {
  Affine m;
  ColorTransform c;
  if (!inherit(o, parent, parentColor, m, c)) return;
  if (!o.mask.expired()) {
    auto it = composed_.find(&o);
    if (it == composed_.end()) return;  // nothing of it shows
    const Composed& k = it->second;
    copy(k.texture, k.slot, local(k.area), over_);
    return;
  }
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
  ++stats_.draws;
  Rect box;
  for (int i = 0; i < 4; ++i) box.include(Point{v[i].position.x, v[i].position.y});
  SDL_Rect on;
  const Rect inFrame{box.x0 + shiftX_, box.y0 + shiftY_, box.x1 + shiftX_, box.y1 + shiftY_};
  if (intersect(clip_, inFrame, on)) stats_.pixels += double(on.w) * on.h;
  Footprint mine{{v[0].position, v[1].position, v[2].position, v[3].position},
                 float(box.x0),
                 float(box.y0),
                 float(box.x1),
                 float(box.y1)};
  if (box.empty()) mine.x0 = mine.y0 = -INFINITY, mine.x1 = mine.y1 = INFINITY;  // not a number
  Batch* into = nullptr;
  const std::size_t oldest = queued_ > kLookBack ? queued_ - kLookBack : 0;
  for (std::size_t i = queued_; i-- > oldest;) {
    Batch& b = batches_[i];
    if (b.texture == tex && b.mode == mode) {
      into = &b;
      break;
    }
    const bool blocked = std::any_of(b.quads.begin(), b.quads.end(),
                                     [&](const Footprint& q) { return mayOverlap(q, mine); });
    if (blocked) break;
  }
  if (!into) {
    if (queued_ == batches_.size()) batches_.emplace_back();
    into = &batches_[queued_++];
    into->texture = tex;
    into->mode = mode;
  }
  const int first = int(into->vertices.size());
  into->vertices.insert(into->vertices.end(), v, v + 4);
  for (int k : kIndices) into->indices.push_back(first + k);
  into->quads.push_back(mine);
}

void Renderer::flush() {
  for (std::size_t i = 0; i < queued_; ++i) {
    Batch& b = batches_[i];
    SDL_SetTextureBlendMode(b.texture, b.mode);
    SDL_RenderGeometry(r_, b.texture, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                       int(b.indices.size()));
    ++stats_.calls;
    b.vertices.clear();
    b.indices.clear();
    b.quads.clear();
  }
  queued_ = 0;
}

SDL_Texture* Renderer::silhouette(DrawTexture& t) {
  // Making one draws into a texture of its own: what is queued goes first.
  if (!t.silhouette) flush();
  return cache_.silhouette(t);
}

void Renderer::copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst,
                    SDL_BlendMode mode) {
  flush();
  SDL_SetTextureBlendMode(tex, mode);
  SDL_RenderCopy(r_, tex, &src, &dst);
  ++stats_.draws;
  ++stats_.calls;
  stats_.pixels += double(dst.w) * dst.h;
}

void Renderer::quad(DrawTexture& t, const Affine& m, const Point& origin, const ColorTransform& c) {
  // Texel (0, 0) of the texture sits at own unit (t.x, t.y) / scale.
  const Affine texelToScreen =
      m *
      Affine{1 / t.scale, 0, 0, 1 / t.scale, t.x / t.scale - origin.x, t.y / t.scale - origin.y};
  // Draws texels [x0, x1) x [y0, y1) of `tex` (the colour texture or its silhouette).
  auto part = [&](SDL_Texture* tex, SDL_Color col, SDL_BlendMode mode, double x0, double y0,
                  double x1, double y1) {
    if (!tex) return;
    const double tx[4] = {x0, x1, x1, x0}, ty[4] = {y0, y0, y1, y1};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      const Point p = texelToScreen.apply(Point{tx[i], ty[i]});
      v[i].position = {float(p.x - shiftX_), float(p.y - shiftY_)};
      v[i].tex_coord = {float(tx[i] / t.width), float(ty[i] / t.height)};
      v[i].color = col;
    }
    geometry(tex, v, mode);
  };
  const double w = t.width, h = t.height;
  auto paint = [&](SDL_Texture* tex, SDL_Color col, SDL_BlendMode mode) {
    part(tex, col, mode, 0, 0, w, h);
  };
  const double a = std::clamp(c.am, 0.0, 1.0);
  if (mode_ != Mode::Colour) {
    // A mask's stencil: only coverage counts, not its colour or alpha.
    paint(t.texture.get(), {255, 255, 255, 255},
          mode_ == Mode::StencilCopy ? SDL_BLENDMODE_NONE : over_);
    return;
  }
  const bool plain =
      a >= 1 && c.rm >= 1 && c.gm >= 1 && c.bm >= 1 && c.ro == 0 && c.go == 0 && c.bo == 0;
  if (plain && t.opaqueInside && !ontoMask_) {
    // An opaque drawing (a backdrop) needs no blending inside; only its soft rim blends. Two
    // texels in, bilinear samples never reach the clear rim.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Texture* tex = t.texture.get();
    part(tex, white, SDL_BLENDMODE_NONE, 2, 2, w - 2, h - 2);
    part(tex, white, over_, 0, 0, w, 2);
    part(tex, white, over_, 0, h - 2, w, h);
    part(tex, white, over_, 0, 2, 2, h - 2);
    part(tex, white, over_, w - 2, 2, w, h - 2);
    return;
  }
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
  if (noMul && !anyNeg) {
    // A tint: the silhouette in the offset colour, keeping the art's alpha.
    SDL_Color col = offColour(1);
    col.a = unit8(a);
    paint(silhouette(t), col, ontoMask_ ? inMask_ : over_);
    return;
  }
  paint(t.texture.get(), {unit8(mul[0] * a), unit8(mul[1] * a), unit8(mul[2] * a), unit8(a)},
        ontoMask_ ? inMask_ : over_);
  if (anyPos) paint(silhouette(t), offColour(1), add_);
  if (anyNeg) paint(silhouette(t), offColour(-1), subtract_);
}

Renderer::Scratch* Renderer::scratch(int w, int h) {
  Scratch* best = nullptr;
  for (auto& s : scratch_) {
    if (!s->busy && s->width >= w && s->height >= h &&
        (!best || s->width * s->height < best->width * best->height)) {
      best = s.get();
    }
  }
  if (!best) {
    // Rounded up, so areas that change a little from frame to frame reuse one texture.
    auto s = std::make_unique<Scratch>();
    s->width = (w + 127) / 128 * 128;
    s->height = (h + 127) / 128 * 128;
    s->texture.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       s->width, s->height));
    if (!s->texture) return nullptr;
    SDL_SetTextureScaleMode(s->texture.get(), SDL_ScaleModeNearest);
    scratch_.push_back(std::move(s));
    best = scratch_.back().get();
  }
  best->busy = true;
  best->lastUsed = stats_.frames + 1;
  return best;
}

void Renderer::focus(const Job& j) {
  flush();
  shiftX_ = j.area.x - j.slot.x;
  shiftY_ = j.area.y - j.slot.y;
  clip_ = j.area;
  SDL_RenderSetClipRect(r_, &j.slot);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderFillRect(r_, &j.slot);
}

void Renderer::composeAll() {
  int deepest = 0;
  for (const auto& j : jobs_) deepest = std::max(deepest, j.level);
  const int atlasW = std::max(outW_, 256), atlasH = std::max(outH_, 256);
  for (int level = deepest; level >= 0; --level) {
    // Shelves in an output-sized texture: any one area fits, most frames need one texture.
    std::vector<Job*> group;
    int x = 0, y = 0, shelf = 0;
    for (auto& j : jobs_) {
      if (j.level != level) continue;
      if (x + j.area.w > atlasW) x = 0, y += shelf, shelf = 0;
      if (y + j.area.h > atlasH) {
        Scratch* content = scratch(atlasW, atlasH);
        Scratch* shape = scratch(atlasW, atlasH);
        if (content && shape) compose(group, *content, *shape);
        if (content) content->busy = false;
        group.clear();
        x = y = shelf = 0;
      }
      j.slot = {x, y, j.area.w, j.area.h};
      x += j.area.w;
      shelf = std::max(shelf, j.area.h);
      group.push_back(&j);
    }
    if (group.empty()) continue;
    Scratch* content = scratch(atlasW, atlasH);
    Scratch* shape = scratch(atlasW, atlasH);
    if (content && shape) compose(group, *content, *shape);
    if (content) content->busy = false;  // the results are in `shape`
  }
}

bool Renderer::findSole(const DisplayObject& o, const Affine& m, const ColorTransform& c, Job& j,
                        int& found) {
  if (o.kind() != DisplayObject::Kind::Clip && !o.ownBounds().empty()) {
    if (++found > 1) return false;
    j.sole = &o;
    j.soleM = m;
    j.soleC = c;
  }
  for (const auto& child : o.children()) {
    if (child->isMask) continue;
    if (!child->mask.expired()) return false;  // a masked element inside: the general way
    ColorTransform mine = child->color;
    mine.am *= child->alpha;
    const ColorTransform cc = c.concat(mine);
    if (!visible(cc)) continue;
    if (!findSole(*child, m * child->localMatrix(), cc, j, found)) return false;
  }
  return true;
}

void Renderer::compose(std::vector<Job*>& group, Scratch& content, Scratch& shape) {
  // A drawing whose colour takes one pass (no offsets, or a tint) can go straight onto its mask.
  for (Job* j : group) {
    int found = 0;
    j->sole = nullptr;
    if (!findSole(*j->element, j->m, j->c, *j, found) || found != 1) j->sole = nullptr;
    if (j->sole) {
      const ColorTransform& k = j->soleC;
      const bool offsets = k.ro != 0 || k.go != 0 || k.bo != 0;
      const bool tint = k.rm == 0 && k.gm == 0 && k.bm == 0 && k.ro >= 0 && k.go >= 0 && k.bo >= 0;
      if (offsets && !tint) j->sole = nullptr;
    }
  }
  // Other elements alone in their slots.
  const bool general = std::any_of(group.begin(), group.end(), [](Job* j) { return !j->sole; });
  if (general) {
    flush();
    SDL_SetRenderTarget(r_, content.texture.get());
    for (Job* j : group) {
      if (j->sole) continue;
      focus(*j);
      own(*j->element, j->m, j->c);
      for (const auto& child : j->element->children()) node(*child, j->m, j->c);
    }
  }
  // Each mask's coverage in the same slot of the other texture; a sole drawing right onto it.
  flush();
  SDL_SetRenderTarget(r_, shape.texture.get());
  for (Job* j : group) {
    focus(*j);
    // One drawing onto a clear slot is a plain copy; several need blending.
    mode_ = drawings(*j->mask) == 1 ? Mode::StencilCopy : Mode::Stencil;
    stencil(*j->mask, j->maskM);
    mode_ = Mode::Colour;
    if (j->sole) {
      ontoMask_ = true;
      own(*j->sole, j->soleM, j->soleC);
      ontoMask_ = false;
    }
  }
  // The other elements copied onto their masks, keeping only what the mask covers.
  flush();
  SDL_RenderSetClipRect(r_, nullptr);
  for (Job* j : group) {
    if (!j->sole) copy(content.texture.get(), j->slot, j->slot, inMask_);
    composed_[j->element] = {shape.texture.get(), j->slot, j->area};
    ++stats_.masks;
  }
}

int Renderer::drawings(const DisplayObject& o) {
  int n =
      o.kind() == DisplayObject::Kind::Picture || (o.kind() == DisplayObject::Kind::Text &&
                                                   !static_cast<const TextField&>(o).text.empty())
          ? 1
          : 0;
  for (const auto& child : o.children()) {
    if (!child->isMask) n += drawings(*child);
  }
  return n;
}

void Renderer::stencil(const DisplayObject& o, const Affine& m) {
  if (!m.invertible()) return;
  own(o, m, ColorTransform{});
  for (const auto& child : o.children()) {
    if (child->isMask) continue;
    stencil(*child, m * child->localMatrix());
  }
}

}  // namespace rg
