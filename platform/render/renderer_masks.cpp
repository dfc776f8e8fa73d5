// Masked elements: composed with their masks into textures of their own, kept across frames.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/art/raster_pixels.h"
#include "platform/render/draw_rules.h"
#include "platform/render/renderer.h"

namespace rg {

namespace {

// Whether `seen` still names `o`, and not another element made since where it was.
bool same(const std::weak_ptr<const DisplayObject>& seen, const DisplayObject& o) {
  const auto alive = seen.lock();
  return alive.get() == &o;
}

int depth(const DisplayObject* o) {
  int d = 0;
  for (; o; o = o->parent()) ++d;
  return d;
}

// The nearest holder of both, or null when they are in different trees.
const DisplayObject* commonHolder(const DisplayObject* a, const DisplayObject* b) {
  int da = depth(a), db = depth(b);
  for (; da > db; --da) a = a->parent();
  for (; db > da; --db) b = b->parent();
  while (a != b) a = a->parent(), b = b->parent();
  return a;
}

// The largest place serial from `o` up to `holder`, not counting the holder's own.
std::uint64_t placesBelow(const DisplayObject* o, const DisplayObject* holder) {
  std::uint64_t s = 0;
  for (; o && o != holder; o = o->parent()) s = std::max(s, o->placeSerial());
  return s;
}

}  // namespace

// Counts what a walk draws and keeps the first drawing: a walk of one drawing can take a quicker
// way than one of many.
class Renderer::Sole : public Renderer::Sink {
 public:
  void drawing(const Symbol& art, const Affine& m, const ColorTransform& c) override {
    if (++primitives == 1) sole = &art, soleM = m, soleC = c;
  }
  void text(const TextStyle&, const std::string&, const Affine&, const ColorTransform&) override {
    ++primitives, sole = nullptr;
  }
  void mesh(const Symbol&, std::span<const MeshPoint>, std::span<const int>, const Affine&,
            const ColorTransform&) override {
    ++primitives, sole = nullptr;
  }
  void sprites(const Symbol&, std::span<const Sprite>, const Affine&,
               const ColorTransform&) override {
    ++primitives, sole = nullptr;
  }
  void piece(const DisplayObject&, const Affine&, const ColorTransform&) override {
    ++primitives, sole = nullptr;
  }

  int primitives = 0;
  const Symbol* sole = nullptr;  // the first drawing, alone when primitives is 1
  Affine soleM;
  ColorTransform soleC;
};

// The box of what a walk paints, from the textures it would draw (what is painted, not the
// drawing's whole canvas: drawings exported at a board's size paint a little of it).
class Renderer::Bounds : public Renderer::Sink {
 public:
  explicit Bounds(Renderer& r) : r_(r) {}
  void drawing(const Symbol& art, const Affine& m, const ColorTransform&) override {
    if (DrawTexture* t = r_.cache_.art(art.svg, pixelScale(m)); t && t->texture) {
      include(*t, m, art.origin);
    }
  }
  void text(const TextStyle& style, const std::string& value, const Affine& m,
            const ColorTransform&) override {
    if (value.empty()) return;
    if (DrawTexture* t = r_.cache_.text(style, value, pixelScale(m)); t && t->texture) {
      include(*t, m, {});
    }
  }
  void mesh(const Symbol&, std::span<const MeshPoint> points, std::span<const int>, const Affine& m,
            const ColorTransform&) override {
    for (const MeshPoint& p : points) box.include(m.apply(p.at));
  }
  void sprites(const Symbol& art, std::span<const Sprite> sprites, const Affine& m,
               const ColorTransform&) override {
    for (const Sprite& s : sprites) {
      box.include((m * Affine::compose(s.x, s.y, s.scale, s.scale, s.rotation)).apply(art.bounds));
    }
  }
  void piece(const DisplayObject& masked, const Affine& m, const ColorTransform&) override {
    auto it = r_.pieces_.find(&masked);
    if (it != r_.pieces_.end() && it->second.look.texture) include(it->second.look, m, {});
  }

  Rect box;

 private:
  void include(const DrawTexture& t, const Affine& m, const Point& origin) {
    box.include(texelMatrix(t, m, origin).apply(Rect{0, 0, double(t.width), double(t.height)}));
  }
  Renderer& r_;
};

void Renderer::prepare(const DisplayObject& o, const Affine& m, const ColorTransform& c) {
  for (const auto& child : o.children()) {
    Affine cm;
    ColorTransform cc;
    if (!inherit(*child, m, c, cm, cc)) continue;
    // Masked elements inside are composed first: this one is composed over them.
    prepare(*child, cm, cc);
    if (child->masked()) preparePiece(*child, cm, cc);
  }
}

void Renderer::preparePiece(const DisplayObject& o, const Affine& m, const ColorTransform& c) {
  auto mask = o.mask();
  if (!mask) return;
  const Rect box = o.boundsIn(m);
  if (box.empty() || box.x1 <= clip_.x || box.x0 >= clip_.x + clip_.w || box.y1 <= clip_.y ||
      box.y0 >= clip_.y + clip_.h) {
    return;  // off the target: neither composed nor drawn
  }
  // The mask's place relative to the element changes only with the places between them and
  // their common holder; what each shows, with what lies inside it.
  const DisplayObject* holder = commonHolder(&o, mask.get());
  const Source source{o.contentSerial(), mask->contentSerial(),
                      std::max(placesBelow(&o, holder), placesBelow(mask.get(), holder)), holder,
                      c};
  Piece& p = pieces_[&o];
  p.seen = stats_.frames + 1;
  const double need = pixelScale(m);
  const double most = need * std::pow(TextureCache::kStep, TextureCache::kSlack) * (1 + 1e-9);
  const bool alike = same(p.of, o) && same(p.mask, *mask) && p.source == source;
  // Rasters it sampled that were not yet as they will stay are asked for again.
  const bool resample = alike && resampled(p.samples);
  if (alike && !resample && p.look.scale >= need * (1 - 1e-9) && p.look.scale <= most) return;
  // A growing piece is composed a level larger than it needs, as growing art is rasterized.
  const double scale =
      alike && TextureCache::growing(p.look.scale, need) ? cache_.grownScale(need) : need;
  p.of = o.weak_from_this();
  p.mask = mask;
  p.source = source;
  const Affine rel = m.inverse() * (view_ * mask->worldMatrix());
  compose(o, *mask, rel, scale, c, p);
}

bool Renderer::resampled(std::vector<Sample>& samples) {
  bool changed = false;
  std::erase_if(samples, [&](const Sample& s) {
    if (changed) return false;
    std::uint64_t now = 0;
    bool final = true;
    if (s.kind == Sample::Kind::Piece) {
      auto it = pieces_.find(s.inner);
      now = it == pieces_.end() ? 0 : it->second.look.serial;
    } else {
      const DrawTexture* t = s.kind == Sample::Kind::Art ? cache_.art(s.name, s.scale)
                                                         : cache_.text(*s.style, s.name, s.scale);
      now = t ? t->serial : 0;
      final = cache_.lastFinal();
    }
    changed = now != s.serial;
    return !changed && final && s.kind != Sample::Kind::Piece;
  });
  return changed;
}

SDL_Texture* Renderer::scratch(int w, int h) {
  if (!scratch_ || scratchW_ < w || scratchH_ < h) {
    scratchW_ = std::max(scratchW_, (w + 127) / 128 * 128);
    scratchH_ = std::max(scratchH_, (h + 127) / 128 * 128);
    scratch_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     scratchW_, scratchH_));
    if (!scratch_) {
      scratchW_ = scratchH_ = 0;
      return nullptr;
    }
    SDL_SetTextureScaleMode(scratch_.get(), SDL_ScaleModeNearest);
  }
  scratchUsed_ = stats_.frames + 1;
  return scratch_.get();
}

void Renderer::compose(const DisplayObject& o, const DisplayObject& mask, const Affine& rel,
                       double scale, const ColorTransform& c, Piece& p) {
  ++stats_.composed;
  p.look.serial = cache_.nextSerial();
  p.look.width = p.look.height = 0;
  // Where it paints, in pixels of the element's own axes at `scale`: what the content paints
  // within what the mask paints, with a clear pixel round it.
  SDL_Rect area{0, 0, 0, 0};
  Affine px;
  for (int tries = 0; tries < 2; ++tries) {
    px = Affine{scale, 0, 0, scale, 0, 0};
    Bounds content(*this), shape(*this);
    visit(o, px, c, content, false);
    visit(mask, px * rel, ColorTransform{}, shape, true);
    const Rect& a = content.box;
    const Rect& b = shape.box;
    if (a.empty() || b.empty()) return;
    const double x0 = std::max(a.x0, b.x0), y0 = std::max(a.y0, b.y0);
    const double x1 = std::min(a.x1, b.x1), y1 = std::min(a.y1, b.y1);
    if (!(x1 > x0 && y1 > y0)) return;
    // Sized before any int is made of it: a piece far larger than any texture is scaled down.
    const double side =
        std::max(std::ceil(x1) - std::floor(x0), std::ceil(y1) - std::floor(y0)) + 2;
    const int room = TextureCache::kMaxSide;
    if (!std::isfinite(side)) return;
    area.x = floorPixel(x0) - 1, area.y = floorPixel(y0) - 1;
    area.w = ceilPixel(x1) + 1 - area.x, area.h = ceilPixel(y1) + 1 - area.y;
    if (side <= room) break;
    // Beyond the largest texture the piece shows a little soft rather than not at all.
    scale *= double(room - 4) / side;
    if (tries == 1) return;
  }
  if (!p.look.texture || p.look.texWidth < area.w || p.look.texHeight < area.h) {
    const int w = (area.w + 63) / 64 * 64, h = (area.h + 63) / 64 * 64;
    p.look.texture.reset(
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!p.look.texture) return;
    SDL_SetTextureScaleMode(p.look.texture.get(), SDL_ScaleModeLinear);
    p.look.texWidth = w, p.look.texHeight = h;
  }
  SDL_Texture* tex = p.look.texture.get();
  const Affine toTex = Affine{1, 0, 0, 1, double(-area.x), double(-area.y)} * px;
  const SDL_Rect slot{0, 0, area.w, area.h};
  auto clear = [&](SDL_Texture* t) {
    SDL_SetRenderTarget(r_, t);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderClear(r_);
  };
  const Mode before = mode_;
  const SDL_Rect frameClip = clip_;
  clip_ = slot;
  // The mask's coverage; one drawing onto a clear target is a plain copy.
  Sole maskSig;
  visit(mask, toTex * rel, ColorTransform{}, maskSig, true);
  Sole contentSig;
  visit(o, toTex, c, contentSig, false);
  // What it samples that may still change is asked for again in the frames after.
  p.samples.clear();
  sampling_ = &p.samples;
  const ColorTransform& k = contentSig.soleC;
  const bool offsets = k.ro != 0 || k.go != 0 || k.bo != 0;
  const bool tint = k.rm == 0 && k.gm == 0 && k.bm == 0 && k.ro >= 0 && k.go >= 0 && k.bo >= 0;
  const bool sole = contentSig.primitives == 1 && contentSig.sole && (!offsets || tint);
  clear(tex);
  mode_ = maskSig.primitives == 1 ? Mode::StencilCopy : Mode::Stencil;
  visit(mask, toTex * rel, ColorTransform{}, painter_, true);
  submit();
  if (sole) {
    // A drawing whose colour takes one pass goes straight onto its mask.
    mode_ = Mode::OntoMask;
    painter_.drawing(*contentSig.sole, contentSig.soleM, k);
    submit();
  } else if (SDL_Texture* s = scratch(area.w, area.h)) {
    // Anything else is drawn alone, then copied onto its mask keeping what the mask covers.
    clear(s);
    mode_ = Mode::Colour;
    visit(o, toTex, c, painter_, false);
    submit();
    SDL_SetRenderTarget(r_, tex);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetTextureBlendMode(s, inMask_);
    SDL_RenderCopy(r_, s, &slot, &slot);
    ++stats_.calls;
  }
  sampling_ = nullptr;
  mode_ = before;
  clip_ = frameClip;
  p.look.scale = scale;
  p.look.x = area.x, p.look.y = area.y;
  p.look.width = area.w, p.look.height = area.h;
  // Which of its tiles are clear or opaque, from the mask's and the content's own tiles when
  // each is one drawing: a piece of an opaque picture is opaque inside its shape's rim.
  auto texelsOf = [&](const Symbol* art, const Affine& m, Affine& toTexels) -> DrawTexture* {
    if (!art) return nullptr;
    DrawTexture* t = cache_.art(art->svg, pixelScale(m));
    if (t && t->texture) toTexels = texelMatrix(*t, m, art->origin).inverse();
    return t && t->texture ? t : nullptr;
  };
  Affine toMask, toContent;
  DrawTexture* maskTex =
      maskSig.primitives == 1 ? texelsOf(maskSig.sole, maskSig.soleM, toMask) : nullptr;
  DrawTexture* contentTex =
      sole && k.am >= 1 ? texelsOf(contentSig.sole, contentSig.soleM, toContent) : nullptr;
  p.look.cover = Cover::judged(area.w, area.h, [&](const Rect& r) {
    const Cover::Kind m = maskTex ? maskTex->cover.kindIn(toMask.apply(r)) : Cover::Partial;
    if (m == Cover::Clear) return Cover::Clear;
    const Cover::Kind n =
        contentTex ? contentTex->cover.kindIn(toContent.apply(r)) : Cover::Partial;
    if (n == Cover::Clear && contentTex) return Cover::Clear;
    return m == Cover::Opaque && n == Cover::Opaque ? Cover::Opaque : Cover::Partial;
  });
}

void Renderer::Painter::drawPiece(const DisplayObject& masked, const Affine& m) {
  auto it = r_.pieces_.find(&masked);
  if (it == r_.pieces_.end() || it->second.seen != r_.stats_.frames + 1) return;
  DrawTexture& look = it->second.look;
  // A piece shown inside one being composed: that one is composed again when this one is.
  if (r_.sampling_)
    r_.sampling_->push_back({Sample::Kind::Piece, {}, nullptr, &masked, 0, look.serial});
  if (!look.texture || look.width <= 0) return;
  ++r_.stats_.masks;
  // Its colour is in its pixels already.
  r_.paintCover(look, texelMatrix(look, m, {}), ColorTransform{});
}

}  // namespace rg
