#include "platform/texture_atlas.h"

#include <algorithm>
#include <cstring>

namespace rg {

namespace {

// Shelf heights come in steps, so that rasters of nearly one height share a shelf.
constexpr int kHeightStep = 8;

int shelfHeight(int h) {
  return (h + 2 * AtlasPage::kGutter + kHeightStep - 1) / kHeightStep * kHeightStep;
}

}  // namespace

AtlasPage::AtlasPage(SDL_Renderer* renderer, int side) : renderer_(renderer), side_(side) {
  texture_.reset(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side));
  if (texture_) SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
}

bool AtlasPage::place(int w, int h, SDL_Point& at) {
  const int needW = w + 2 * kGutter, needH = shelfHeight(h);
  if (!texture_ || needW > side_ || needH > side_) return false;
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    // A shelf of about this height with room left; an empty one of any height at least this.
    const bool fits = s.h >= needH && s.x + needW <= side_;
    const bool near = s.h <= needH + needH / 4 + kHeightStep;
    if (fits && (near || s.live == 0) && (!best || s.h < best->h)) best = &s;
  }
  if (!best) {
    if (top_ + needH > side_) return false;
    shelves_.push_back({top_, needH, 0, 0});
    top_ += needH;
    best = &shelves_.back();
  }
  at = {best->x + kGutter, best->y + kGutter};
  best->x += needW;
  ++best->live;
  ++items_;
  return true;
}

void AtlasPage::release(const SDL_Point& at) {
  const int y = at.y - kGutter;
  for (Shelf& s : shelves_) {
    if (s.y != y) continue;
    if (--s.live == 0) s.x = 0;  // all of it is free again
    break;
  }
  --items_;
  // Empty shelves at the bottom give their rows back, so a shelf of another height can use them.
  while (!shelves_.empty() && shelves_.back().live == 0) {
    top_ = shelves_.back().y;
    shelves_.pop_back();
  }
}

void AtlasPage::upload(const SDL_Point& at, int w, int h, const void* pixels, int pitch) {
  if (!texture_ || w <= 0 || h <= 0) return;
  const int gw = w + 2 * kGutter, gh = h + 2 * kGutter;
  scratch_.assign(std::size_t(gw) * gh, 0);
  for (int y = 0; y < h; ++y) {
    std::memcpy(scratch_.data() + std::size_t(y + kGutter) * gw + kGutter,
                static_cast<const unsigned char*>(pixels) + std::ptrdiff_t(y) * pitch,
                std::size_t(w) * 4);
  }
  const SDL_Rect rect{at.x - kGutter, at.y - kGutter, gw, gh};
  SDL_UpdateTexture(texture_.get(), &rect, scratch_.data(), gw * 4);
}

SDL_Texture* AtlasPage::silhouette(SDL_Renderer* renderer, const SDL_Rect& rect,
                                   SDL_BlendMode toWhite) {
  if (!texture_) return nullptr;
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer, &viewport);
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderGetClipRect(renderer, &clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
  if (!silhouette_) {
    silhouette_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, side_, side_));
    if (!silhouette_) return nullptr;
    SDL_SetTextureScaleMode(silhouette_.get(), SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer, silhouette_.get());
    SDL_RenderClear(renderer);
  }
  SDL_SetRenderTarget(renderer, silhouette_.get());
  SDL_RenderSetClipRect(renderer, nullptr);
  // The room may hold an earlier raster's silhouette: white and clear first, gutter and all.
  const SDL_Rect room{rect.x - kGutter, rect.y - kGutter, rect.w + 2 * kGutter,
                      rect.h + 2 * kGutter};
  SDL_RenderFillRect(renderer, &room);
  SDL_SetTextureBlendMode(texture_.get(), toWhite);
  SDL_SetTextureColorMod(texture_.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(texture_.get(), 255);
  // The gutter too: the colour page's is clear there, and the fill above is white.
  SDL_RenderCopy(renderer, texture_.get(), &room, &room);
  SDL_SetRenderTarget(renderer, before);
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  return silhouette_.get();
}

}  // namespace rg
