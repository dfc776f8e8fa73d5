#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"
#include "engine/display_object.h"
#include "engine/leaves.h"
#include "engine/library.h"
#include "platform/render/renderer_batches.h"
#include "platform/render/renderer_still.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/texture_cache.h"

namespace rg {

struct RenderStats {
  std::uint64_t frames = 0;
  std::uint64_t rasterizations = 0;  // drawings and texts rasterized, since the start
  std::uint64_t draws = 0;           // parts drawn (a part: a rectangle of tiles, a mesh...)
  std::uint64_t calls = 0;           // SDL draw calls they took (parts batched), last frame
  std::uint64_t covered = 0;         // parts skipped as wholly under opaque ones, last frame
  std::uint64_t masks = 0;           // masked elements shown, last frame
  std::uint64_t composed = 0;        // masked elements composed anew, last frame
  std::uint64_t still = 0;           // first primitives drawn as the kept still layer, last frame
  bool background = false;           // the background was laid, last frame
  double pixels = 0;                 // pixels covered by the drawn parts (their boxes), last frame
  double rasterSeconds = 0;          // spent rasterizing, last frame
  std::uint64_t soft = 0;            // drawings drawn softer than their scale, last frame
  std::size_t textureBytes = 0;      // of drawings, texts and the still layer
  std::size_t stillBytes = 0;        // of the still layer
};

// Draws a display tree with SDL's renderer. The walk (renderer.cpp) hands each element to its
// own `draw`, through the Canvas that this implements; every primitive becomes textured
// triangles of the drawing's one cached texture under the element's full 2D affine transform.
//
// Opaque art (renderer_colour.cpp): each texture knows its clear, opaque and partly covered
// tiles (Cover). Clear tiles are not drawn; opaque ones, under a colour that keeps them opaque,
// are drawn without blending, which costs the fill rate a quarter and lets the driver skip what
// they cover; only partly covered tiles blend.
// Colour: textures hold premultiplied colour, so multipliers and alpha are the vertex colour.
// Colour offsets add the offset times the art's own alpha in a second, additive pass that draws
// the art's silhouette; a tint (multipliers 0) is that silhouette alone, in one pass.
// Batching and hiding (renderer_batches.cpp): a frame's parts are listed first; parts wholly
// under a later opaque part are dropped, and parts of one texture and blend mode are joined into
// one draw call whenever nothing drawn between them can touch their pixels.
// Masks (renderer_masks.cpp): a masked element is composed with its mask into a texture of its
// own, in its own units, and kept: while its content, its mask, the mask's place relative to it
// (all told by the tree's change serials), its colour, its scale and the rasters it sampled stay
// the same, it is drawn as one more textured part however it moves. A raster that was not yet as
// it will stay (soft at first, or to be made sharp) is asked for again every frame it is shown,
// and the piece is composed anew when it changes.
// The still layer (renderer_still.cpp): the first primitives of a frame laid on a background,
// once they have stayed the same for a few frames (the same elements, change serials and
// rasters), are kept drawn in a texture of the target's size and copied in their place.
class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame: draws `root` into the renderer's current target, stage units mapped to pixels by
  // `view`, nothing outside `clip` (pixels of the target). With a `background` (0xRRGGBB) the
  // clip is laid in that colour first, unless the frame's opaque art covers all of it; without
  // one nothing is cleared.
  void draw(const DisplayObject& root, const Affine& view, const SDL_Rect& clip,
            const std::uint32_t* background = nullptr);

  // Frames `first` to `last` of `holder` are about to show (Runtime::foresee): their drawings,
  // found in `library` by the holder's timeline (clips placed on them at their first frame), are
  // asked of the rasterizing threads at the scales the last stage frame's view would draw them
  // at (TextureCache::prefetch). A drawing whose scale stays the same over the frames is asked
  // at exactly that scale, so that it is then drawn as it would have been without; one that
  // changes, at the level above its largest, which serves the others. Drawings off the target
  // are left out, as frames leave them out. Drawings asked.
  std::size_t prefetch(const DisplayObject& holder, int first, int last, const Library& library);

  const RenderStats& stats() const { return stats_; }
  // Whether frames keep their still layer (on unless turned off, to draw every frame whole).
  void keepStill(bool on) {
    keepStill_ = on;
    if (!on) still_ = StillLayer{};
  }
  TextureCache& textures() { return cache_; }
  // Whether the last frame laid on its background (the stage's, not an overlay drawn over it)
  // drew its art as it will stay (TextureCache::settled).
  bool settled() const { return settled_; }
  SDL_Renderer* sdl() const { return r_; }

 private:
  // What a walk of the tree draws onto: a Canvas, and the masked elements it meets.
  class Sink : public Canvas {
   public:
    virtual void piece(const DisplayObject& masked, const Affine& m, const ColorTransform& c) = 0;
  };
  // The sink that draws: each primitive into the frame's list of parts.
  class Painter : public Sink {
   public:
    explicit Painter(Renderer& r) : r_(r) {}
    void drawing(const Symbol& art, const Affine& m, const ColorTransform& c) override;
    void text(const TextStyle& style, const std::string& value, const Affine& m,
              const ColorTransform& c) override;
    void mesh(const Symbol& art, std::span<const MeshPoint> points, std::span<const int> triangles,
              const Affine& m, const ColorTransform& c) override;
    void sprites(const Symbol& art, std::span<const Sprite> sprites, const Affine& m,
                 const ColorTransform& c) override;
    void piece(const DisplayObject& masked, const Affine& m, const ColorTransform& c) override;

   private:
    void drawArt(const Symbol& art, const Affine& m, const ColorTransform& c);
    void drawText(const TextStyle& style, const std::string& value, const Affine& m,
                  const ColorTransform& c);
    void drawMesh(const Symbol& art, std::span<const MeshPoint> points,
                  std::span<const int> triangles, const Affine& m, const ColorTransform& c);
    void drawSprites(const Symbol& art, std::span<const Sprite> sprites, const Affine& m,
                     const ColorTransform& c);
    void drawPiece(const DisplayObject& masked, const Affine& m);
    Renderer& r_;
  };
  // Sinks that only look: how many primitives a walk draws, and where it paints.
  class Sole;
  class Bounds;
  // Colour: the frame's colours; Stencil draws coverage only, StencilCopy that for a mask of one
  // drawing onto a clear target (no blending); OntoMask keeps only what the target's alpha covers.
  enum class Mode { Colour, Stencil, StencilCopy, OntoMask };
  // One pass of a drawing: the texture it samples, its vertex colour, and its blending for
  // partly covered and for opaque texels.
  struct Pass {
    SDL_Texture* texture = nullptr;
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode partial = SDL_BLENDMODE_NONE, opaque = SDL_BLENDMODE_NONE;
  };
  // A raster or a piece that a composition sampled while it was not yet as it will stay (a
  // drawing's soft first raster, one to be made sharp once still), or a piece shown inside.
  struct Sample {
    enum class Kind { Art, Text, Piece } kind = Kind::Art;
    std::string name;                      // the drawing's file, or the text's words
    const TextStyle* style = nullptr;      // of a text
    const DisplayObject* inner = nullptr;  // a piece shown inside
    double scale = 0;                      // asked for at
    std::uint64_t serial = 0;              // of the texture it sampled
  };
  // What a piece was composed from, by the tree's change serials.
  struct Source {
    std::uint64_t content = 0;  // the element and everything in it (DisplayObject::contentSerial)
    std::uint64_t mask = 0;     // the mask and everything in it
    std::uint64_t places = 0;   // the places between the two and their nearest common holder
    const DisplayObject* holder = nullptr;  // that holder; null when they share none
    ColorTransform colour;
    bool operator==(const Source&) const = default;
  };
  // A masked element composed with its mask, kept across frames.
  struct Piece {
    DrawTexture look;  // in the element's own units at `look.scale`; empty when nothing shows
    std::weak_ptr<const DisplayObject> of, mask;  // the elements it shows, while they live
    Source source;
    std::vector<Sample> samples;  // to ask for again until they are as they will stay
    std::uint64_t seen = 0;       // the frame it was last prepared for
  };
  // The element whose primitives the walk is drawing, and the largest own serial along its chain.
  struct Drawing {
    const DisplayObject* element = nullptr;
    std::uint64_t serial = 0;
  };

  // Sends what is listed (with the frame's background, the first time).
  void submit();
  // A primitive of the frame is listed: the element drawing, with the texture it painted, to the
  // still layer.
  void primitive();
  // The texture `t` was looked up at `scale` for the primitive being drawn: a composition under
  // way samples it when it may still change.
  void sampled(const DrawTexture& t, Sample::Kind kind, const std::string& name,
               const TextStyle* style, double scale);
  // The tree walk (renderer.cpp). `serial` is the largest own serial along o's chain.
  void visit(const DisplayObject& o, const Affine& m, const ColorTransform& c, Sink& to,
             bool stencil, std::uint64_t serial = 0);
  // Masked elements, deepest first, composed where they changed (renderer_masks.cpp).
  void prepare(const DisplayObject& o, const Affine& m, const ColorTransform& c);
  void preparePiece(const DisplayObject& o, const Affine& m, const ColorTransform& c);
  // Whether a sample of a piece is another texture now; a sample now as it will stay is dropped.
  bool resampled(std::vector<Sample>& samples);
  void compose(const DisplayObject& o, const DisplayObject& mask, const Affine& rel, double scale,
               const ColorTransform& c, Piece& p);
  SDL_Texture* scratch(int w, int h);

  // Colour passes and their geometry (renderer_colour.cpp).
  int passes(DrawTexture& t, const ColorTransform& c, Pass out[3]);
  void paintCover(DrawTexture& t, const Affine& texelToTarget, const ColorTransform& c);
  void paintTriangles(DrawTexture& t, std::span<const Point> texels, std::span<const Point> at,
                      std::span<const int> triangles, const ColorTransform& c,
                      std::span<const SDL_Color> tints = {});
  // The transform from a texture's texels to the target, for an element at `m` with `origin`.
  static Affine texelMatrix(const DrawTexture& t, const Affine& m, const Point& origin);

  SDL_Renderer* r_;  // observer; outlives this
  TextureCache cache_;
  RenderStats stats_;
  Painter painter_{*this};
  DrawList list_;
  Affine view_;  // stage to the frame's pixels
  // The last frame laid on its background (the stage's): its view and clip, for prefetch.
  Affine stageView_;
  SDL_Rect stageClip_{};
  SDL_Rect clip_{};  // of the bound target; parts outside it are not drawn (nor rasterized)
  Mode mode_ = Mode::Colour;
  const std::uint32_t* background_ = nullptr;  // not laid yet this frame
  std::unordered_map<const DisplayObject*, Piece> pieces_;
  StillLayer still_;
  bool keepStill_ = true;
  bool settled_ = true;
  bool tracking_ = false;      // the frame's walk is telling the still layer its primitives
  Drawing drawing_;            // whose primitives the walk is drawing
  std::uint64_t painted_ = 0;  // the serial of the texture the current primitive painted
  std::vector<Sample>* sampling_ = nullptr;  // a composition's samples, while it draws
  TexturePtr scratch_;
  int scratchW_ = 0, scratchH_ = 0;
  std::uint64_t scratchUsed_ = 0;
  // Scratch vectors for geometry, kept for their storage.
  std::vector<SDL_Vertex> vertices_;
  std::vector<Point> points_, texels_;
  std::vector<SDL_Color> tints_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> covers_;
  SDL_BlendMode over_, add_, subtract_, inMask_;
};

}  // namespace rg
