#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry.h"
#include "platform/render/renderer_batches.h"
#include "platform/render/sdl_handles.h"

namespace rg {

struct RenderStats;

// What one primitive of a frame showed: the element that drew it, the change serial of its own
// place and look and its holders' (DisplayObject::ownSerial, the largest along its chain), and the
// serial of the raster it painted. Two primitives alike draw the same pixels: what decides them
// cannot change without a new serial.
struct StillKey {
  const void* element = nullptr;
  std::uint64_t serial = 0;
  std::uint64_t raster = 0;
  bool operator==(const StillKey&) const = default;
};

// The still bottom of a frame, kept drawn in a texture of its own. A screen mostly holds still
// under what moves: the puzzle board's backdrop and faint picture under its pieces, the garage
// under a vehicle. Drawing them again every frame costs the fill rate twice the stage; the kept
// texture costs one opaque copy.
//
// Every primitive of a frame (a drawing, a text, a mesh, sprites, a masked piece) gives its key,
// in drawing order (StillKey: nothing is compared but change serials). Primitives that have begun
// the last kStillFor frames alike are taken into the texture, drawn there exactly as they would be
// onto the frame, once their cost to fill passes what copying the texture costs; a frame that
// begins with the same primitives lists the texture, drawn without blending, in their place.
// Primitives that have since held still as well are added onto it. A frame that differs within the
// kept ones draws all of them itself, and the ones still alike before the difference are kept anew.
//
// Only frames laid on a background are kept, so the texture is opaque and the copy exact.
class StillLayer {
 public:
  static constexpr int kStillFor = 6;
  // Taking the first primitives in must save more than the copy costs: their fill cost, in
  // stages. Adding more onto the texture costs nothing a frame: any still ones are added.
  static constexpr double kFirstCost = 1.3;
  // Frames after which an unused texture goes.
  static constexpr std::uint64_t kIdleFrames = 120;

  // What a frame is drawn onto; a frame onto anything else starts the layer over. The root's
  // serials count only within its own tree, so another root made where one was is another frame.
  struct Frame {
    const void* root = nullptr;
    std::weak_ptr<const void> rootAlive;  // the root while it lives, to tell it from a new one
    SDL_Rect clip{};
    int width = 0, height = 0;
    std::uint32_t background = 0;
    Affine view;  // stage units to the target's pixels
    // Whether `next` is drawn onto the same as this frame, which came before it.
    bool continuedBy(const Frame& next) const;
  };

  // Starts a frame drawn into the renderer's current target.
  void begin(SDL_Renderer* r, const Frame& f);
  // After each primitive of the frame is listed in `list`, its key: the primitives so far may go
  // into the kept texture, or the texture may stand in for them.
  void primitive(const StillKey& key, DrawList& list, RenderStats& stats);
  // The list went out before the frame's end (a texture was made): the rest of the frame is
  // drawn as it comes.
  void interrupted();
  // Ends the frame `frame` (counted from 1): what to keep next.
  void end(std::uint64_t frame);
  std::size_t bytes() const { return texture_ ? std::size_t(texW_) * std::size_t(texH_) * 4 : 0; }

 private:
  // Lists the kept texture as the frame's first part, covering the clip opaque.
  void put(DrawList& list);
  // Draws what is listed into the kept texture: everything onto a background, or (after the
  // kept texture listed first) the rest onto it.
  bool take(DrawList& list, RenderStats& stats);

  SDL_Renderer* r_ = nullptr;
  Frame frame_, last_;
  TexturePtr texture_;
  int texW_ = 0, texH_ = 0;
  std::uint64_t used_ = 0;                 // the frame the texture was last drawn in
  std::vector<StillKey> kept_;             // keys of the primitives in the texture
  std::vector<StillKey> keys_, lastKeys_;  // this frame's primitives, and the last's
  std::vector<double> costs_;              // the fill cost of this frame's first n + 1 primitives
  // How many primitives began alike with the frame before, for the last kStillFor frames.
  std::array<std::size_t, kStillFor> alike_{};
  std::uint64_t frames_ = 0;  // frames counted into `alike_` since the layer started over
  std::size_t goal_ = 0;      // how many primitives to keep this frame
  std::size_t listed_ = 0;    // parts of the list counted into the costs
  double cost_ = 0;
  bool matching_ = false;   // every primitive so far is the kept one, or the one before's
  bool keptShown_ = false;  // the kept texture stood in for its primitives this frame
};

}  // namespace rg
