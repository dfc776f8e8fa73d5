#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display_object.h"
#include "engine/leaves.h"
#include "platform/sdl_handles.h"
#include "platform/texture_cache.h"

namespace rg {

struct RenderStats {
  std::uint64_t frames = 0;
  std::uint64_t rasterizations = 0;  // drawings and texts rasterized, since the start
  std::uint64_t draws = 0;           // textured quads and copies, last frame
  std::uint64_t calls = 0;           // SDL draw calls they took (quads batched), last frame
  std::uint64_t masks = 0;           // masked elements composed, last frame
  std::uint64_t covered = 0;         // parts skipped under opaque ones, last frame
  double pixels = 0;                 // pixels covered by those draws (their boxes), last frame
  std::size_t textureBytes = 0;
};

// Draws a display tree with SDL's renderer: every drawing and text is a textured quad under its
// full 2D affine transform, with alpha and colour transforms; masks clip by drawn shape.
//
// Colour: textures hold premultiplied colour, so multipliers and alpha are the vertex colour.
// Colour offsets add the offset times the art's own alpha in a second, additive pass that draws
// the art's silhouette; a tint (multipliers 0) is that silhouette alone, in one pass.
// Masks: before the frame, each masked element is drawn into its slot of a scratch texture (the
// screen area it shares with its mask's painted part), its mask into the same slot of another,
// and the element is copied onto its mask keeping only what the mask covers; the frame then lays
// the results down in stacking order. All masks of one nesting level share the two textures, so
// a frame switches targets twice per level, not per mask: switching targets is what costs.
// Batching: each SDL draw call has a fixed cost that dwarfs a small quad's, so quads wait in
// batches of one texture and blend mode. A quad joins an earlier batch of its kind when no quad
// queued after that batch overlaps it: every pixel then sees the same draws in the same order.
// Batches go out before the target, the clip or a texture changes.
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
  struct Scratch {
    TexturePtr texture;
    int width = 0, height = 0;
    bool busy = false;
    std::uint64_t lastUsed = 0;
  };
  struct Composed {
    SDL_Texture* texture = nullptr;
    SDL_Rect slot{};  // where it lies in the texture
    SDL_Rect area{};  // where it goes, in the frame's pixels
  };
  // A masked element found before the frame, to compose at its nesting level.
  struct Job {
    const DisplayObject* element = nullptr;
    const DisplayObject* mask = nullptr;
    Affine m, maskM;
    ColorTransform c;
    SDL_Rect area{};
    int level = 0;
    SDL_Rect slot{};
    // When the element shows one drawing in one pass, it is drawn straight onto its mask.
    const DisplayObject* sole = nullptr;
    Affine soleM;
    ColorTransform soleC;
  };
  // Stencil draws coverage only; StencilCopy is that for a mask of one drawing (no blending).
  enum class Mode { Colour, Stencil, StencilCopy };
  // Where a quad lies on the bound target: its corners, in order round it, and their box.
  struct Footprint {
    SDL_FPoint p[4];
    float x0, y0, x1, y1;
  };
  struct Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Footprint> quads;
  };

  void prepare(const DisplayObject& o, const Affine& parent, const ColorTransform& parentColor,
               const SDL_Rect& clip, int level);
  void composeAll();
  void compose(std::vector<Job*>& group, Scratch& content, Scratch& shape);
  void node(const DisplayObject& o, const Affine& parent, const ColorTransform& parentColor);
  bool inherit(const DisplayObject& o, const Affine& parent, const ColorTransform& parentColor,
               Affine& m, ColorTransform& c) const;
  void own(const DisplayObject& o, const Affine& m, const ColorTransform& c);
  void stencil(const DisplayObject& o, const Affine& m);
  static int drawings(const DisplayObject& o);
  bool findSole(const DisplayObject& o, const Affine& m, const ColorTransform& c, Job& j,
                int& found);
  Rect painted(const DisplayObject& o, const Affine& m);
  DrawTexture* texture(const DisplayObject& o, const Affine& m, Point& origin);
  void quad(DrawTexture& t, const Affine& m, const Point& origin, const ColorTransform& c);
  void geometry(SDL_Texture* tex, const SDL_Vertex* v, SDL_BlendMode mode);
  void copy(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst, SDL_BlendMode mode);
  // Sends the queued batches, in order.
  void flush();
  SDL_Texture* silhouette(DrawTexture& t);
  Scratch* scratch(int w, int h);
  void focus(const Job& j);
  SDL_Rect local(const SDL_Rect& r) const { return {r.x - shiftX_, r.y - shiftY_, r.w, r.h}; }

  SDL_Renderer* r_;  // observer; outlives this
  TextureCache cache_;
  RenderStats stats_;
  Affine view_;
  SDL_Rect clip_{};              // in the frame's pixels
  int shiftX_ = 0, shiftY_ = 0;  // the frame pixel at the bound target's (0, 0)
  Mode mode_ = Mode::Colour;
  bool ontoMask_ = false;  // colour passes keep only what the target's alpha covers
  std::vector<std::unique_ptr<Scratch>> scratch_;
  std::unordered_map<const DisplayObject*, Composed> composed_;
  std::vector<Job> jobs_;
  std::vector<Batch> batches_;  // the first `queued_` are waiting; the rest keep their storage
  std::size_t queued_ = 0;
  int outW_ = 0, outH_ = 0;
  SDL_BlendMode over_, add_, subtract_, inMask_;
};

}  // namespace rg
