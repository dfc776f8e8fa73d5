#include "platform/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/art/raster.h"

namespace rg {

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store,
                           std::size_t budgetBytes, std::size_t keepBytes)
    : renderer_(renderer),
      store_(std::move(store)),
      budget_(budgetBytes),
      keep_(keepBytes),
      maxSide_(kMaxSide) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
  }
  // Onto white with alpha 0: colour = white * source alpha, alpha = source alpha.
  alphaToWhite_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

std::size_t TextureCache::count() const {
  std::size_t n = 0;
  for (const auto& [k, v] : art_) n += v.size();
  for (const auto& [k, v] : text_) n += v.size();
  return n;
}

std::size_t TextureCache::count(const std::string& svg) const {
  auto it = art_.find(svg);
  return it == art_.end() ? 0 : it->second.size();
}

DrawTexture* TextureCache::find(Entries& list, double scale, double cap, double& rasterScale) {
  const double need = std::min(scale, cap);
  const double most = need * std::pow(kStep, kSlack) * (1 + 1e-9);
  DrawTexture* best = nullptr;
  bool grew = false;
  for (auto& e : list) {
    if (e->provisional && !e->replaced && e->exact >= need * (1 - 1e-9) && e->exact <= most) {
      e->lastUsed = frame_;
      unsettled_ = true;
      lastFinal_ = false;
      // Its exact texture is made a band of rows a frame, in frames that have rasterized
      // nothing else, one drawing at a time.
      if (spent_ > 0 || upgraded_) return e.get();
      upgraded_ = upgrading_ = true;
      upgrade_ = e.get();
      rasterScale = e->exact;
      return nullptr;
    }
  }
  for (auto& e : list) {
    if (e->provisional) continue;
    if (e->scale >= need * (1 - 1e-9) && e->scale <= most) {
      if (!best || e->scale < best->scale) best = e.get();
    } else if (e->scale < need) {
      grew = true;
    }
  }
  if (best) {
    if (best->lastUsed != frame_) {
      // Its first use this frame: is it asked at the scale its first use asked last frame?
      const bool same = best->lastUsed + 1 == frame_ && std::abs(need - best->need) <= 1e-9 * need;
      best->stillFor = same ? best->stillFor + 1 : 0;
      best->need = need;
    }
    best->lastUsed = frame_;
    const double sharp = need * std::pow(kStep, kSharp) * (1 + 1e-9);
    const bool still = best->stillFor >= settle_;
    if (best->scale <= sharp) return best;
    if (!still) {
      unsettled_ = true;  // it is made sharp when it has held still
      lastFinal_ = false;
      return best;
    }
    rasterScale = need;
    return nullptr;
  }
  rasterScale = std::min(cap, grew ? need * kStep : need);
  return nullptr;
}

namespace {

// The painted pixels' box grown by one clear pixel, within the image; empty when nothing is.
// Sizes are read once: per-pixel loop conditions that ask the image cost as much as the scan.
SDL_Rect paintedBox(const std::uint32_t* pixels, int stride, int w, int h) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = pixels + std::ptrdiff_t(y) * stride;
    int first = 0;
    while (first < w && !(row[first] >> 24)) ++first;
    if (first == w) continue;
    int last = w - 1;
    while (!(row[last] >> 24)) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return {0, 0, 0, 0};
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

DrawTexture* TextureCache::upload(Entries& list, Raster&& r) {
  ++rasterizations_;
  if (!r.image.ok()) return nullptr;
  auto t = std::make_unique<DrawTexture>();
  t->scale = r.scale;
  t->lastUsed = frame_;
  t->need = r.scale;
  t->serial = ++serial_;
  const int stride = r.image.stride() / 4;
  const std::uint32_t* pixels = r.image.row(0);
  const SDL_Rect box = paintedBox(pixels, stride, r.image.width(), r.image.height());
  if (box.w > 0) {
    t->texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, box.w, box.h));
    if (!t->texture) return nullptr;
    const std::uint32_t* first = pixels + std::ptrdiff_t(box.y) * stride + box.x;
    SDL_UpdateTexture(t->texture.get(), nullptr, first, r.image.stride());
    SDL_SetTextureScaleMode(t->texture.get(), SDL_ScaleModeLinear);
    t->x = box.x - r.pad;
    t->y = box.y - r.pad;
    t->width = t->texWidth = box.w;
    t->height = t->texHeight = box.h;
    t->bytes = std::size_t(box.w) * std::size_t(box.h) * 4;
    t->cover = Cover::of(first, stride, box.w, box.h);
  }
  bytes_ += t->bytes;
  list.push_back(std::move(t));
  return list.back().get();
}

bool TextureCache::provisional(double w, double h, double scale) const {
  if (rasterBudget_ < 0) return false;
  const double pixels = w * h * scale * scale;
  if (pixels < kLargePixels) return false;
  return frame_ <= 1 || spent_ + pixels * perPixel_ > rasterBudget_;
}

DrawTexture* TextureCache::art(const std::string& svg, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const SvgDocument* doc = store_->get(svg);
  if (!doc) return nullptr;
  // Beyond the largest texture the drawing shows a little soft rather than not at all.
  const double room = maxSide_ - 2 * kPad;
  const double cap = std::min(room / doc->width(), room / doc->height());
  Entries& list = art_[svg];
  double at = scale;
  upgrading_ = false;
  lastFinal_ = true;
  if (DrawTexture* t = find(list, scale, cap, at)) return t;
  if (upgrading_) {
    DrawTexture* t = sharpen(svg, *doc, list);
    lastFinal_ = t && !t->provisional;
    return t;
  }
  const bool stand = provisional(doc->width(), doc->height(), at);
  const auto t0 = std::chrono::steady_clock::now();
  memoryUsed_ = frame_;
  const double scaleNow = stand ? at / kProvisional : at;
  DrawTexture* t = upload(list, rasterizeSvg(*doc, scaleNow, kPad, maxSide_, &memory_));
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  spent_ += took;
  const double pixels = doc->width() * doc->height() * scaleNow * scaleNow;
  if (pixels >= kLargePixels / 4) perPixel_ = (perPixel_ + took / pixels) / 2;
  if (t && stand) t->provisional = true, t->exact = at, unsettled_ = true, lastFinal_ = false;
  return t;
}

DrawTexture* TextureCache::sharpen(const std::string& svg, const SvgDocument& doc, Entries& list) {
  DrawTexture* old = upgrade_;
  if (!bands_ || bandsOf_ != svg || bandsAt_ != old->exact) {
    bands_ = std::make_unique<RasterInBands>(doc, old->exact, kPad, maxSide_);
    bandsOf_ = svg, bandsAt_ = old->exact;
    // Each band goes to the texture as it is drawn, so that no frame uploads all of it. The
    // texture keeps the whole raster: finding its painted part would cost a frame of its own.
    bandsTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, std::max(1, bands_->width()),
                                          std::max(1, bands_->height())));
    if (bandsTexture_) SDL_SetTextureScaleMode(bandsTexture_.get(), SDL_ScaleModeLinear);
  }
  // Rows for about half a frame's budget, by what large art has cost a pixel lately.
  const double slice = rasterBudget_ > 0 ? rasterBudget_ / 2 : 0;
  const int rows =
      int(std::min(double(bands_->height()),
                   std::max(16.0, slice / (perPixel_ * std::max(1, bands_->width())))));
  const auto t0 = std::chrono::steady_clock::now();
  const int from = bands_->drawn();
  const bool done = bands_->draw(doc, rows);
  bandsUsed_ = frame_;
  const RasterImage& image = bands_->image();
  if (!image.ok() || !bandsTexture_) {
    bands_.reset();
    return old;  // no memory for it: the provisional texture stays
  }
  const SDL_Rect band{0, from, image.width(), bands_->drawn() - from};
  if (band.h > 0) SDL_UpdateTexture(bandsTexture_.get(), &band, image.row(from), image.stride());
  DrawTexture* t = nullptr;
  if (done) {
    auto made = std::make_unique<DrawTexture>();
    made->texture = std::move(bandsTexture_);
    made->scale = bands_->scale();
    made->lastUsed = frame_;
    made->need = made->scale;
    made->serial = ++serial_;
    made->x = made->y = -kPad;
    made->width = made->texWidth = image.width();
    made->height = made->texHeight = image.height();
    made->bytes = std::size_t(image.width()) * std::size_t(image.height()) * 4;
    made->cover = Cover::of(image.row(0), image.stride() / 4, image.width(), image.height());
    ++rasterizations_;
    bytes_ += made->bytes;
    list.push_back(std::move(made));
    t = list.back().get();
    bands_.reset();
    old->replaced = true;  // it goes at the end of the frame
  }
  spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return t ? t : old;
}

DrawTexture* TextureCache::text(const TextStyle& style, const std::string& value, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const double room = maxSide_ - 2 * kPad;
  const double cap = std::min(room / style.width, room / style.height);
  std::string key = style.font + '\x1f' + std::to_string(style.size) + '\x1f' +
                    std::to_string(style.color) + '\x1f' + style.align + '\x1f' +
                    std::to_string(style.width) + '\x1f' + std::to_string(style.height) + '\x1f' +
                    value;
  Entries& list = text_[key];
  double at = scale;
  lastFinal_ = true;
  if (DrawTexture* t = find(list, scale, cap, at)) return t;
  return upload(list, rasterizeText(style, value, at, kPad, maxSide_));
}

SDL_Texture* TextureCache::silhouette(DrawTexture& t) {
  if (t.silhouette || !t.texture) return t.silhouette.get();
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
  SDL_SetTextureAlphaMod(t.texture.get(), 255);
  SDL_RenderCopy(renderer_, t.texture.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureScaleMode(s.get(), SDL_ScaleModeLinear);
  bytes_ += t.bytes;
  t.bytes *= 2;
  t.silhouette = std::move(s);
  return t.silhouette.get();
}

void TextureCache::endFrame() {
  // Two seconds without rasterizing: a still screen keeps no raster memory.
  if (memoryUsed_ + 120 < frame_) memory_.release();
  if (bands_ && bandsUsed_ + 120 < frame_) bands_.reset();  // its drawing is not shown
  for (auto& [k, v] : art_) {
    std::erase_if(v, [&](const auto& e) {
      if (!e->replaced) return false;
      bytes_ -= e->bytes;
      return true;
    });
  }
  auto dropStale = [&](Entries& list) {
    const bool inUse =
        std::any_of(list.begin(), list.end(), [&](const auto& e) { return e->lastUsed == frame_; });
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
    it = it->second.empty() ? text_.erase(it) : std::next(it);
  }
  // Art of screens not shown goes first, least recently drawn first, down to what is kept;
  // then, over the budget, anything not drawn in this frame.
  dropOldest(keep_, frame_ > kAwayFrames ? frame_ - kAwayFrames : 0);
  dropOldest(budget_, frame_);
}

void TextureCache::dropOldest(std::size_t bound, std::uint64_t before) {
  while (bytes_ > bound) {
    DrawTexture* oldest = nullptr;
    Entries* in = nullptr;
    for (auto& [k, v] : art_) {
      for (auto& e : v) {
        if (e->lastUsed < before && (!oldest || e->lastUsed < oldest->lastUsed)) {
          oldest = e.get();
          in = &v;
        }
      }
    }
    if (!oldest) return;  // everything left was drawn since
    bytes_ -= oldest->bytes;
    std::erase_if(*in, [&](const auto& e) { return e.get() == oldest; });
  }
}

}  // namespace rg
