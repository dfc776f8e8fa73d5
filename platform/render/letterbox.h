#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/display_object.h"
#include "engine/geometry.h"

namespace rg {

class Renderer;

// How the stage goes into an output of any size and aspect: the one place that decides it, for
// every root that shows the stage (the window, screenshots, the browser's canvas).
//
// The stage is scaled to fit whole and centred, so nothing of it is ever cut and a touch target
// is as large as in a 4:3 output of the same height (or width): a wide screen never shrinks it.
// What is left over on two sides, the margins, shows the scene continued past the stage's edges
// (see fillMargins), not black bars.
struct Letterbox {
  double scale = 1;
  double offsetX = 0, offsetY = 0;
  double stageW = 0, stageH = 0;
  SDL_Rect stage{};  // the stage's pixels in the output

  static Letterbox fit(double stageW, double stageH, int outW, int outH) {
    Letterbox l;
    if (stageW <= 0 || stageH <= 0 || outW <= 0 || outH <= 0) return l;
    l.stageW = stageW;
    l.stageH = stageH;
    l.scale = std::min(outW / stageW, outH / stageH);
    l.offsetX = (outW - stageW * l.scale) / 2;
    l.offsetY = (outH - stageH * l.scale) / 2;
    // The pixels the stage covers whole. A pixel it covers in part, along an edge that falls
    // between pixels, is its margin's: the stage's colour laid under it there would show as a
    // pale seam between the stage and the scene that goes on past it.
    constexpr double kEdge = 1e-6;  // the rounding of offset and scale
    const int x0 = int(std::ceil(l.offsetX - kEdge)), y0 = int(std::ceil(l.offsetY - kEdge));
    const int x1 = int(std::floor(l.offsetX + stageW * l.scale + kEdge));
    const int y1 = int(std::floor(l.offsetY + stageH * l.scale + kEdge));
    l.stage = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return l;
  }
  Affine stageToPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
  Point toStage(Point px) const { return {(px.x - offsetX) / scale, (px.y - offsetY) / scale}; }

  // A strip of the output beside the stage; the reflection (stage units to stage units) that
  // shows the stage's edge on that side in it, as in a mirror set along the edge: how a backdrop
  // without a bleed is continued; and, in stage units, all that lies past that edge.
  struct Margin {
    SDL_Rect pixels;
    Affine mirror;
    Rect beyond;
  };
  // The margins of an output of outW x outH: left and right, or above and below; none when the
  // stage fills it.
  std::vector<Margin> margins(int outW, int outH) const {
    std::vector<Margin> out;
    if (stage.w <= 0 || stage.h <= 0) return out;
    constexpr double far = 1e9;
    const int right = stage.x + stage.w, bottom = stage.y + stage.h;
    if (stage.x > 0) {
      out.push_back({{0, 0, stage.x, outH}, {-1, 0, 0, 1, 0, 0}, {-far, -far, 0, far}});
    }
    if (right < outW) {
      out.push_back(
          {{right, 0, outW - right, outH}, {-1, 0, 0, 1, 2 * stageW, 0}, {stageW, -far, far, far}});
    }
    if (stage.y > 0) {
      out.push_back({{0, 0, outW, stage.y}, {1, 0, 0, -1, 0, 0}, {-far, -far, far, 0}});
    }
    if (bottom < outH) {
      out.push_back({{0, bottom, outW, outH - bottom},
                     {1, 0, 0, -1, 0, 2 * stageH},
                     {-far, stageH, far, far}});
    }
    return out;
  }
};

// The black under the margins, where the stage does not fill the output; fillMargins draws the
// scene's bleed over it. The stage's own colour is the renderer's to lay (Renderer::draw), where
// its opaque art leaves any of it bare.
inline void clearBars(SDL_Renderer* r, const Letterbox& box, int outW, int outH) {
  const bool bars = box.stage.x > 0 || box.stage.y > 0 || box.stage.w < outW || box.stage.h < outH;
  if (!bars) return;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
}

// What the margins show of the stage's tree, bottom first: each drawing's bleed pieces, in the
// drawing's place, and the art of every symbol that bleeds, as drawn (`mirrored` false), and,
// standing in for a bleed that a backdrop lacks, each drawing that covers the whole stage without
// one, in its place and mirrored along the margin's edge (`mirrored` true). Nothing at alpha 0, no
// mask, nothing masked.
struct MarginPart {
  const DisplayObject* element;
  const Symbol* piece;  // a bleed piece of the element's drawing; null: the element's own art
  Affine toStage;       // the element's own units to the stage's
  ColorTransform color;
  bool mirrored;
};
std::vector<MarginPart> marginParts(const DisplayObject& stage, double stageW, double stageH);

// A leaf drawn only in one margin, by either renderer: the parts, each in its place on the stage
// (a bleed's piece only where it lies past that margin's edge), or mirrored along the edge.
class MarginView : public DisplayObject {
 public:
  MarginView(const std::vector<MarginPart>& parts, const Letterbox::Margin& margin)
      : DisplayObject(Kind::Other, nullptr), parts_(parts), margin_(margin) {}
  void draw(Canvas& canvas, const Affine& m, const ColorTransform&) const override;

 private:
  const std::vector<MarginPart>& parts_;  // outlives this: the view lives for one draw
  Letterbox::Margin margin_;
};

// Draws the margins of `box` in an output of outW x outH (the renderer's current target): the
// scene's art past the stage's edges (marginParts), laid on the stage's colour as the stage
// itself is, so the scene goes on to the screen's edges, fading as it fades. Only the margins
// are drawn into, and a bleed is rasterized only where a margin shows it, at the margin's scale.
// Where nothing reaches past the stage (a screen still sliding in), the margin stays as it was
// (black, from clearBars).
void fillMargins(Renderer& renderer, const DisplayObject& stage, const Letterbox& box, int outW,
                 int outH, std::uint32_t stageColor);

}  // namespace rg
