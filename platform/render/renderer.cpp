#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_rules.h"

namespace rg {

namespace {

// Whether a box of the target's pixels reaches into the clip.
bool reaches(const SDL_Rect& clip, const Rect& box) {
  return !box.empty() && box.x1 > clip.x && box.x0 < clip.x + clip.w && box.y1 > clip.y &&
         box.y0 < clip.y + clip.h;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store)
    : r_(renderer), cache_(renderer, std::move(store)) {
  using F = SDL_BlendFactor;
  // SDL's GL back ends want one operation for colour and alpha.
  const auto blend = [](F sc, F dc, SDL_BlendOperation op, F sa, F da) {
    return SDL_ComposeCustomBlendMode(sc, dc, op, sa, da, op);
  };
  over_ = blend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
  add_ = blend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
               SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
  // On the GL back ends REV_SUBTRACT is destination minus source (GL's reverse subtract),
  // whatever SDL's header says; a test pins it.
  subtract_ = blend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
  inMask_ = blend(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD,
                  SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
}

Renderer::~Renderer() = default;

void Renderer::draw(const DisplayObject& root, const Affine& view, const SDL_Rect& clip,
                    const std::uint32_t* background) {
  // The levels art is rasterized at follow the stage's own scale on the display.
  if (background) cache_.setLevelBase(pixelScale(view));
  int outW = 0, outH = 0;
  if (background && SDL_GetRendererOutputSize(r_, &outW, &outH) == 0) cache_.setOutput(outW, outH);
  cache_.beginFrame();
  stats_.draws = stats_.calls = stats_.covered = stats_.masks = stats_.composed = 0;
  stats_.still = 0;
  stats_.pixels = 0;
  stats_.background = false;
  SDL_Texture* target = SDL_GetRenderTarget(r_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  const SDL_Rect full{0, 0, w, h};
  SDL_Rect frame{0, 0, 0, 0};
  SDL_IntersectRect(&clip, &full, &frame);
  const std::uint64_t now = stats_.frames + 1;
  Affine m;
  ColorTransform c;
  if (frame.w > 0 && frame.h > 0) {
    const DisplayObject* holder = root.parent();
    const Affine base = holder ? view * holder->worldMatrix() : view;
    view_ = view;
    if (background) stageView_ = view, stageClip_ = frame;
    if (inherit(root, base, ColorTransform{}, m, c)) {
      // Masked elements are composed first, each into a texture of its own.
      clip_ = frame;
      prepare(root, m, c);
      if (root.masked()) preparePiece(root, m, c);
      SDL_SetRenderTarget(r_, target);
      clip_ = frame;
      mode_ = Mode::Colour;
      background_ = background;
      // Only a frame laid on its background can be kept: the kept texture is opaque.
      tracking_ = background && keepStill_;
      if (tracking_)
        still_.begin(r_, {&root, root.weak_from_this(), frame, w, h, *background, view});
      painted_ = 0;
      // What the root's holders' marks add to its own.
      std::uint64_t serial = root.ownSerial();
      for (const DisplayObject* p = holder; p; p = p->parent()) {
        serial = std::max(serial, p->ownSerial());
      }
      if (root.masked()) {
        drawing_ = {&root, serial};
        painter_.piece(root, m, c);
      } else {
        visit(root, m, c, painter_, false, serial);
      }
      tracking_ = false;
      submit();
      if (background && keepStill_) still_.end(now);
    } else {
      background_ = background;  // nothing of the root shows: just the colour
      submit();
    }
  }
  SDL_RenderSetClipRect(r_, nullptr);
  if (background) settled_ = cache_.settled();
  cache_.endFrame();
  stats_.frames = now;
  // Pieces not shown for a while go, and the scratch texture with the last of them.
  std::erase_if(pieces_, [&](const auto& kv) { return kv.second.seen + 120 < now; });
  if (scratch_ && scratchUsed_ + 120 < now) scratch_.reset(), scratchW_ = scratchH_ = 0;
  stats_.rasterizations = cache_.rasterizations();
  stats_.rasterSeconds = cache_.spent();
  stats_.soft = cache_.soft();
  stats_.stillBytes = still_.bytes();
  stats_.textureBytes = cache_.bytes() + still_.bytes();
}

void Renderer::submit() {
  if (tracking_) still_.interrupted();
  // The background goes under the first parts that go out, whenever that is.
  list_.submit(r_, clip_, stats_, background_);
  background_ = nullptr;
}

void Renderer::primitive() {
  if (tracking_) still_.primitive({drawing_.element, drawing_.serial, painted_}, list_, stats_);
  painted_ = 0;
}

void Renderer::sampled(const DrawTexture& t, Sample::Kind kind, const std::string& name,
                       const TextStyle* style, double scale) {
  if (!sampling_ || cache_.lastFinal()) return;
  sampling_->push_back({kind, name, style, nullptr, scale, t.serial});
}

void Renderer::visit(const DisplayObject& o, const Affine& m, const ColorTransform& c, Sink& to,
                     bool stencil, std::uint64_t serial) {
  drawing_ = {&o, serial};
  o.draw(to, m, c);
  for (const auto& child : o.children()) {
    Affine cm;
    ColorTransform cc;
    if (stencil) {
      // A mask's stencil: its shape only, whatever its alpha or colour.
      if (child->isMask()) continue;
      cm = m * child->localMatrix();
      if (!cm.invertible()) continue;
    } else if (!inherit(*child, m, c, cm, cc)) {
      continue;
    }
    const std::uint64_t childSerial = std::max(serial, child->ownSerial());
    if (child->masked()) {
      drawing_ = {child.get(), childSerial};
      to.piece(*child, cm, cc);
    } else {
      visit(*child, cm, cc, to, stencil, childSerial);
    }
  }
}

Affine Renderer::texelMatrix(const DrawTexture& t, const Affine& m, const Point& origin) {
  // Texel (0, 0) of the texture sits at own unit (t.x, t.y) / scale.
  return m *
         Affine{1 / t.scale, 0, 0, 1 / t.scale, t.x / t.scale - origin.x, t.y / t.scale - origin.y};
}

// Each primitive's key is the element drawing it (set by the walk) and the texture it painted.
void Renderer::Painter::drawing(const Symbol& art, const Affine& m, const ColorTransform& c) {
  drawArt(art, m, c);
  r_.primitive();
}

void Renderer::Painter::text(const TextStyle& style, const std::string& value, const Affine& m,
                             const ColorTransform& c) {
  drawText(style, value, m, c);
  r_.primitive();
}

void Renderer::Painter::mesh(const Symbol& art, std::span<const MeshPoint> points,
                             std::span<const int> triangles, const Affine& m,
                             const ColorTransform& c) {
  drawMesh(art, points, triangles, m, c);
  r_.primitive();
}

void Renderer::Painter::sprites(const Symbol& art, std::span<const Sprite> sprites, const Affine& m,
                                const ColorTransform& c) {
  drawSprites(art, sprites, m, c);
  r_.primitive();
}

void Renderer::Painter::piece(const DisplayObject& masked, const Affine& m,
                              const ColorTransform& /*c*/) {
  drawPiece(masked, m);
  r_.primitive();
}

void Renderer::Painter::drawArt(const Symbol& art, const Affine& m, const ColorTransform& c) {
  // Off the target: not drawn, and not rasterized either.
  if (!reaches(r_.clip_, m.apply(art.bounds))) return;
  const double scale = pixelScale(m);
  DrawTexture* t = r_.cache_.art(art.svg, scale);
  if (t) r_.sampled(*t, Sample::Kind::Art, art.svg, nullptr, scale);
  if (!t || !t->texture) return;
  r_.paintCover(*t, texelMatrix(*t, m, art.origin), c);
}

void Renderer::Painter::drawText(const TextStyle& style, const std::string& value, const Affine& m,
                                 const ColorTransform& c) {
  if (value.empty() || !reaches(r_.clip_, m.apply(Rect{0, 0, style.width, style.height}))) return;
  const double scale = pixelScale(m);
  DrawTexture* t = r_.cache_.text(style, value, scale);
  if (t) r_.sampled(*t, Sample::Kind::Text, value, &style, scale);
  if (!t || !t->texture) return;
  r_.paintCover(*t, texelMatrix(*t, m, {}), c);
}

void Renderer::Painter::drawMesh(const Symbol& art, std::span<const MeshPoint> points,
                                 std::span<const int> triangles, const Affine& m,
                                 const ColorTransform& c) {
  if (points.empty() || triangles.size() < 3) return;
  Rect box;
  auto& at = r_.points_;
  at.clear();
  for (const MeshPoint& p : points) {
    at.push_back(m.apply(p.at));
    box.include(at.back());
  }
  if (!reaches(r_.clip_, box)) return;
  // The drawing is rasterized at the largest scale any triangle shows it at.
  const double scale = meshScale(points, triangles, at);
  if (!(scale > 0)) return;
  DrawTexture* t = r_.cache_.art(art.svg, scale);
  if (t) r_.sampled(*t, Sample::Kind::Art, art.svg, nullptr, scale);
  if (!t || !t->texture) return;
  auto& texels = r_.texels_;
  texels.clear();
  for (const MeshPoint& p : points) {
    texels.push_back(
        {(p.art.x + art.origin.x) * t->scale - t->x, (p.art.y + art.origin.y) * t->scale - t->y});
  }
  r_.paintTriangles(*t, texels, at, triangles, c);
}

void Renderer::Painter::drawSprites(const Symbol& art, std::span<const Sprite> sprites,
                                    const Affine& m, const ColorTransform& c) {
  if (sprites.empty()) return;
  double largest = 0;
  Rect box;
  for (const Sprite& s : sprites) {
    largest = std::max(largest, std::abs(s.scale));
    const Affine one = m * Affine::compose(s.x, s.y, s.scale, s.scale, s.rotation);
    box.include(one.apply(art.bounds));
  }
  if (!reaches(r_.clip_, box)) return;
  const double scale = pixelScale(m) * largest;
  DrawTexture* t = r_.cache_.art(art.svg, scale);
  if (t) r_.sampled(*t, Sample::Kind::Art, art.svg, nullptr, scale);
  if (!t || !t->texture) return;
  auto& texels = r_.texels_;
  auto& at = r_.points_;
  auto& triangles = r_.indices_;
  texels.clear(), at.clear(), triangles.clear();
  auto& tints = r_.tints_;
  tints.clear();
  const double w = t->width, h = t->height;
  for (const Sprite& s : sprites) {
    if (!(s.alpha > 0) || s.scale == 0) continue;
    const Affine one =
        texelMatrix(*t, m * Affine::compose(s.x, s.y, s.scale, s.scale, s.rotation), art.origin);
    const int first = int(at.size());
    const auto unit = [](double v) { return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    const SDL_Color tint{unit(((s.rgb >> 16) & 0xff) / 255.0 * s.alpha),
                         unit(((s.rgb >> 8) & 0xff) / 255.0 * s.alpha),
                         unit((s.rgb & 0xff) / 255.0 * s.alpha), unit(s.alpha)};
    for (const Point p : {Point{0, 0}, Point{w, 0}, Point{w, h}, Point{0, h}}) {
      texels.push_back(p);
      at.push_back(one.apply(p));
      tints.push_back(tint);
    }
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  // The points are already where they go: texels and targets are given pairwise.
  r_.paintTriangles(*t, texels, at, triangles, c, tints);
}

}  // namespace rg
