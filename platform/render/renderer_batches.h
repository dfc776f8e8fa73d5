#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace rg {

struct RenderStats;

// Where a part lies on the target: the corners of a convex quad round it, in order, and their
// box. A part of many triangles (a mesh, sprites) gives its box as the quad.
struct Footprint {
  SDL_FPoint p[4];
  float x0, y0, x1, y1;
  static Footprint box(float x0, float y0, float x1, float y1);
};

// One target's parts, in drawing order, until they go out together. Going out, a part wholly
// under later opaque parts (all of them together, judged on a grid of small cells) is dropped,
// and a rectangle partly under them is cut down to what they leave of it (the
// driver would draw it and throw it away, or not notice), and parts of one texture and blend mode
// join into one SDL draw call whenever nothing queued between them can touch their pixels: every
// pixel then sees the same draws in the same order. Each SDL draw call has a fixed cost that dwarfs
// a small quad's.
class DrawList {
 public:
  // A part: triangles (three indices into `v` each) sampling `texture`, within `where`. A part
  // that is a rectangle along the axes (`v` its corners clockwise from the top left) may be cut
  // down to what later opaque parts leave uncovered of it.
  void add(SDL_Texture* texture, SDL_BlendMode mode, std::span<const SDL_Vertex> v,
           std::span<const int> indices, const Footprint& where, bool rectangle = false);
  // Pixels that the parts listed from `first` on paint opaque: what lies under them before
  // them is hidden. Give the rectangles of one drawing merged, so that no seam between them
  // keeps what they cover together from counting as covered.
  void addCover(std::size_t first, const SDL_Rect& opaque);
  std::size_t size() const { return parts_.size(); }
  // What parts [from, to) cost to fill, in pixels within `clip`: their boxes, a blended pixel
  // counted as kBlendCost opaque ones.
  double cost(std::size_t from, std::size_t to, const SDL_Rect& clip) const;
  static constexpr double kBlendCost = 1.2;
  // Draws the parts listed from `from` on, within `clip`, and empties the list (the parts
  // before `from` are dropped unseen). With a `background` (0xRRGGBB) the clip is laid in it
  // first, unless opaque parts cover every cell of it.
  void submit(SDL_Renderer* r, const SDL_Rect& clip, RenderStats& stats,
              const std::uint32_t* background = nullptr, std::size_t from = 0);
  // Empties the list without drawing it.
  void clear();
  bool empty() const { return parts_.empty(); }

 private:
  struct Part {
    SDL_Texture* texture;
    SDL_BlendMode mode;
    int firstVertex, vertexCount, firstIndex, indexCount;
    Footprint where;
    bool rectangle;
  };
  // Grows rectangle `a` by `b`, its neighbour to the right on the same rows; false when it is not.
  bool join(Part& a, const Part& b);
  // Cuts a rectangle part down to the box of its cells not covered yet; false when none is.
  bool trim(Part& p, const SDL_Rect& clip, int cols, int x0, int y0, int x1, int y1);
  struct Cover {
    std::size_t first;
    SDL_Rect rect;
  };
  struct Batch {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Footprint> quads;
    float x0, y0, x1, y1;
  };
  // Returns whether opaque parts cover every cell of the clip; parts before `from` are hidden.
  bool hide(const SDL_Rect& clip, RenderStats& stats, std::size_t from);

  std::vector<Part> parts_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Cover> covers_;  // in the order of `first`
  std::vector<std::uint8_t> hidden_;
  std::vector<std::uint8_t> cells_;  // of the clip, kCell pixels a side: covered opaque so far
  std::vector<Batch> batches_;       // the first `queued_` are in use; the rest keep their storage
  std::size_t queued_ = 0;
};

}  // namespace rg
