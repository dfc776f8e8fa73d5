#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display_object.h"
#include "engine/leaves.h"
#include "platform/sdl_handles.h"
#include "platform/texture_cache.h"

namespace rg {

struct RenderStats {
  std::uint64_t frames = 0;
  std::uint64_t rasterizations = 0;  // drawings and texts rasterized, since the start
  std::uint64_t draws = 0;           // textured triangle batches, last frame
  std::uint64_t masks = 0;           // masked elements composed, last frame
  std::size_t textureBytes = 0;
};

// Draws a display tree with SDL's renderer: every drawing and text is a textured quad under its
// full 2D affine transform, with alpha and colour transforms; masks clip by drawn shape.
//
// Colour: textures hold premultiplied colour, so multipliers and alpha are the vertex colour.
// Colour offsets add the offset times the art's own alpha in a second, additive pass that draws
// the art's silhouette; a tint (multipliers 0) is that silhouette alone, in one pass.
// Masks: the masked element and its mask are drawn into two scratch textures over their common
// screen area only; the first is multiplied by the second's alpha and laid onto the frame.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame: draws `root` into the renderer's current target, stage units mapped to pixels by
  // `view`, nothing outside `clip` (pixels of the target). Does not clear.
  void draw(const DisplayObject& root, const Affine& view, const SDL_Rect& clip);

  const RenderStats& stats() const { return stats_; }
  TextureCache& textures() { return cache_; }
  SDL_Renderer* sdl() const { return r_; }

 private:
  struct Layer {
    TexturePtr content;
    TexturePtr mask;
    int width = 0, height = 0;
  };
  void node(const DisplayObject& o, const Affine& parent, const ColorTransform& parentColor);
  void content(const DisplayObject& o, const Affine& m, const ColorTransform& c);
  void masked(const DisplayObject& o, const Affine& m, const ColorTransform& c,
              const DisplayObject& mask);
  void maskShape(const DisplayObject& o, const Affine& m);
  // Screen bounds of what the subtree paints: the painted part of each drawing, not its box.
  Rect painted(const DisplayObject& o, const Affine& m);
  DrawTexture* texture(const DisplayObject& o, const Affine& m, Point& origin);
  void own(const DisplayObject& o, const Affine& m, const ColorTransform& c);
  void quad(DrawTexture& t, const Affine& m, const Point& origin, const ColorTransform& c);
  void geometry(SDL_Texture* tex, const SDL_Vertex* v, SDL_BlendMode mode);
  Layer* layer(int depth);
  void setTarget(SDL_Texture* t, const SDL_Rect& clip);
  void clearRect(const SDL_Rect& r);

  SDL_Renderer* r_;  // observer; outlives this
  TextureCache cache_;
  RenderStats stats_;
  Affine view_;
  SDL_Rect clip_{};
  SDL_Texture* target_ = nullptr;
  int outW_ = 0, outH_ = 0;
  int depth_ = 0;
  std::vector<Layer> layers_;
  SDL_BlendMode over_, add_, subtract_, multiplyAlpha_;
};

}  // namespace rg
