/*
 * Keeps rasterized drawings and texts as SDL textures, so that a frame rasterizes only what no
 * kept texture can serve. art and text turn the wanted scale into a bucket, ask find for a texture
 * fine enough, and otherwise rasterize and pass the result to upload. Uses are stamped with
 * frame_, and endFrame drops textures by those stamps and by the byte total in bytes_, which
 * upload and silhouette raise.
 */
#include "platform/texture_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/raster.h"

namespace rg {

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store,
                           std::size_t budgetBytes)
    : renderer_(renderer), store_(std::move(store)), budget_(budgetBytes), maxSide_(kMaxSide) {
  SDL_RendererInfo info;
  // Without a renderer, or when the driver reports no limit, kMaxSide stands.
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
  }
  // Onto white with alpha 0: colour = white * source alpha, alpha = source alpha.
  alphaToWhite_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

// Rounds up, so that with kStep above 1 the bucket's scale is no coarser than the one asked. The
// 1e-9 absorbs rounding in the logarithms: a scale of kStep cubed may come out as
// 3.0000000000000004 and must give 3, not 4. Scale 1 gives bucket 0.
int TextureCache::bucketOf(double scale) {
  return int(std::ceil(std::log(scale) / std::log(kStep) - 1e-9));
}

double TextureCache::bucketScale(int bucket) { return std::pow(kStep, bucket); }

std::size_t TextureCache::count() const {
  std::size_t n = 0;
  for (const auto& [k, v] : art_) n += v.size();
  for (const auto& [k, v] : text_) n += v.size();
  return n;
}

// Takes the coarsest texture that is still fine enough, at most kSlack buckets above the one
// wanted. With 4, 6 and 7 held and 5 wanted, 4 is passed over and 6 wins if kSlack allows it. The
// stamp on the winner keeps endFrame from dropping it this frame.
DrawTexture* TextureCache::find(Entries& list, int bucket) {
  DrawTexture* best = nullptr;
  for (auto& e : list) {
    if (e->bucket >= bucket && e->bucket <= bucket + kSlack && (!best || e->bucket < best->bucket)) {
      best = e.get();
    }
  }
  if (best) best->lastUsed = frame_;
  return best;
}

// Counts the rasterization even when it failed. A failure adds no entry, so the next request tries
// again.
DrawTexture* TextureCache::upload(Entries& list, Raster&& r, int bucket) {
  ++rasterizations_;
  if (!r.image.ok()) return nullptr;
  auto t = std::make_unique<DrawTexture>();
  t->texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     r.image.width(), r.image.height()));
  if (!t->texture) return nullptr;
  SDL_UpdateTexture(t->texture.get(), nullptr, r.image.row(0), r.image.stride());
  SDL_SetTextureScaleMode(t->texture.get(), SDL_ScaleModeLinear);
  t->scale = r.scale;
  t->pad = r.pad;
  t->width = r.image.width();
  t->height = r.image.height();
  t->bucket = bucket;
  t->bytes = std::size_t(t->width) * std::size_t(t->height) * 4;
  t->lastUsed = frame_;
  bytes_ += t->bytes;
  list.push_back(std::move(t));
  return list.back().get();
}

DrawTexture* TextureCache::art(const std::string& svg, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const SvgDocument* doc = store_->get(svg);
  if (!doc) return nullptr;
  // Beyond the largest texture the drawing shows a little soft rather than not at all.
  const double room = maxSide_ - 2 * kPad;
  // The tighter side decides: with room for 2000 texels, a 1000 x 500 drawing allows 2 across and
  // 4 down, so the cap is 2.
  const double cap = std::min(room / doc->width(), room / doc->height());
  const int bucket = bucketOf(std::min(scale, cap));
  Entries& list = art_[svg];
  if (DrawTexture* t = find(list, bucket)) return t;
  // The bucket was rounded up and its scale may exceed the cap, hence the second limit.
  return upload(list, rasterizeSvg(*doc, std::min(bucketScale(bucket), cap), kPad, maxSide_),
                bucket);
}

DrawTexture* TextureCache::text(const TextStyle& style, const std::string& value, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const double room = maxSide_ - 2 * kPad;
  const double cap = std::min(room / style.width, room / style.height);
  const int bucket = bucketOf(std::min(scale, cap));
  // The separators keep neighbouring fields apart: size 1 with color 23 would otherwise read like
  // size 12 with color 3.
  std::string key = style.font + '\x1f' + std::to_string(style.size) + '\x1f' +
                    std::to_string(style.color) + '\x1f' + style.align + '\x1f' +
                    std::to_string(style.width) + '\x1f' + std::to_string(style.height) + '\x1f' +
                    value;
  Entries& list = text_[key];
  if (DrawTexture* t = find(list, bucket)) return t;
  return upload(list, rasterizeText(style, value, std::min(bucketScale(bucket), cap), kPad, maxSide_),
                bucket);
}

// Made once per texture and kept with it. The renderer's target, viewport and clip are put back,
// but its draw colour and blend mode, and the modes set on t.texture, are not, so later draws must
// set their own.
SDL_Texture* TextureCache::silhouette(DrawTexture& t) {
  if (t.silhouette) return t.silhouette.get();
  TexturePtr s(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 t.width, t.height));
  if (!s) return nullptr;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer_, &viewport);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, s.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(t.texture.get(), alphaToWhite_);
  SDL_SetTextureColorMod(t.texture.get(), 255, 255, 255);
  // An alpha mod left from an earlier draw would scale the copied alpha and make the silhouette
  // too faint.
  SDL_SetTextureAlphaMod(t.texture.get(), 255);
  SDL_RenderCopy(renderer_, t.texture.get(), nullptr, nullptr);
  // The target goes back first, because viewport and clip apply to the current target.
  SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureScaleMode(s.get(), SDL_ScaleModeLinear);
  bytes_ += t.bytes;
  // The entry now answers for both textures, so dropping it takes off the full amount: 100 x 50
  // texels go from 20000 to 40000 bytes.
  t.bytes *= 2;
  t.silhouette = std::move(s);
  return t.silhouette.get();
}

void TextureCache::endFrame() {
  auto dropStale = [&](Entries& list) {
    const bool inUse = std::any_of(list.begin(), list.end(),
                                   [&](const auto& e) { return e->lastUsed == frame_; });
    // A drawing with no texture used this frame keeps them all, ready for its return; only the
    // budget below can take them.
    if (!inUse) return;
    std::erase_if(list, [&](const auto& e) {
      if (e->lastUsed + kStaleFrames >= frame_) return false;
      bytes_ -= e->bytes;
      return true;
    });
  };
  for (auto& [k, v] : art_) dropStale(v);
  for (auto it = text_.begin(); it != text_.end();) {
    // Old values of a text field are not coming back soon; drop them once unused for a while.
    std::erase_if(it->second, [&](const auto& e) {
      if (e->lastUsed + kStaleFrames >= frame_) return false;
      bytes_ -= e->bytes;
      return true;
    });
    // Emptied lists go with their keys, or each value ever shown would leave one behind.
    it = it->second.empty() ? text_.erase(it) : std::next(it);
  }
  // Drops one art texture per pass, the longest unused first. Text counts towards bytes_ but
  // leaves only by age, above.
  while (bytes_ > budget_) {
    DrawTexture* oldest = nullptr;
    Entries* in = nullptr;
    for (auto& [k, v] : art_) {
      for (auto& e : v) {
        if (e->lastUsed < frame_ && (!oldest || e->lastUsed < oldest->lastUsed)) {
          oldest = e.get();
          in = &v;
        }
      }
    }
    if (!oldest) break;  // everything left is on screen now
    // Must come before the erase, which frees what oldest points to.
    bytes_ -= oldest->bytes;
    std::erase_if(*in, [&](const auto& e) { return e.get() == oldest; });
  }
}

}  // namespace rg
