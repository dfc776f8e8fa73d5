#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl_handles.h"

namespace rg {

// One texture shared by many small rasters, side by side, so that the parts of different
// drawings go out in one draw call: each draw call costs the software driver as much as
// thousands of pixels, and each change of texture starts a new one. Rasters lie on shelves (rows
// of one height class), each with a clear texel of gutter all round, so bilinear samples at a
// raster's edge read clear texels as they would at a texture's own clamped edge.
class AtlasPage {
 public:
  static constexpr int kGutter = 1;

  AtlasPage(SDL_Renderer* renderer, int side);
  bool ok() const { return texture_ != nullptr; }
  int side() const { return side_; }
  SDL_Texture* texture() const { return texture_.get(); }
  std::size_t bytes() const { return std::size_t(side_) * side_ * 4 * (silhouette_ ? 2 : 1); }
  // Rasters living on it.
  int items() const { return items_; }

  // Room for `w` x `h` texels (gutter not included): the raster's top left in the page, or false
  // when the page has no room.
  bool place(int w, int h, SDL_Point& at);
  // Gives the room of a raster placed at `at` back.
  void release(const SDL_Point& at);
  // Copies premultiplied pixels (`pitch` bytes a row) into the room at `at`, with its gutter
  // cleared.
  void upload(const SDL_Point& at, int w, int h, const void* pixels, int pitch);
  // The page of silhouettes (white wherever painted, at the same places), made on first need;
  // `rect` (texels of one raster) is made white there now. `toWhite` is the blend mode that
  // turns colour into the silhouette.
  SDL_Texture* silhouette(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_BlendMode toWhite);
  // The page of silhouettes as made so far; null before the first.
  SDL_Texture* silhouettes() const { return silhouette_.get(); }

 private:
  struct Shelf {
    int y = 0, h = 0;  // its rows, gutters included
    int x = 0;         // the first free column
    int live = 0;      // rasters on it
  };
  SDL_Renderer* renderer_;  // observer
  int side_;
  TexturePtr texture_;
  TexturePtr silhouette_;
  std::vector<Shelf> shelves_;  // top to bottom
  int top_ = 0;                 // rows in use by shelves
  int items_ = 0;
  std::vector<std::uint32_t> scratch_;  // an upload with its gutter
};

// A raster's room in a page, given back when it goes.
class AtlasSlot {
 public:
  AtlasSlot() = default;
  AtlasSlot(std::shared_ptr<AtlasPage> page, SDL_Point at) : page_(std::move(page)), at_(at) {}
  ~AtlasSlot() { reset(); }
  AtlasSlot(AtlasSlot&& o) noexcept { *this = std::move(o); }
  AtlasSlot& operator=(AtlasSlot&& o) noexcept {
    if (this != &o) {
      reset();
      page_ = std::move(o.page_);
      at_ = o.at_;
    }
    return *this;
  }
  void reset() {
    if (page_) page_->release(at_);
    page_.reset();
  }
  AtlasPage* page() const { return page_.get(); }
  SDL_Point at() const { return at_; }

 private:
  std::shared_ptr<AtlasPage> page_;
  SDL_Point at_{0, 0};
};

}  // namespace rg
