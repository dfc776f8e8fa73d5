#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/geometry.h"

namespace rg {

// The stage scaled to fit an output of any size and aspect, centred, with bars on two sides.
struct Letterbox {
  double scale = 1;
  double offsetX = 0, offsetY = 0;
  SDL_Rect stage{};  // the stage's pixels in the output

  static Letterbox fit(double stageW, double stageH, int outW, int outH) {
    Letterbox l;
    if (stageW <= 0 || stageH <= 0 || outW <= 0 || outH <= 0) return l;
    l.scale = std::min(outW / stageW, outH / stageH);
    l.offsetX = (outW - stageW * l.scale) / 2;
    l.offsetY = (outH - stageH * l.scale) / 2;
    const int x0 = int(std::lround(l.offsetX)), y0 = int(std::lround(l.offsetY));
    const int x1 = int(std::lround(l.offsetX + stageW * l.scale));
    const int y1 = int(std::lround(l.offsetY + stageH * l.scale));
    l.stage = {x0, y0, x1 - x0, y1 - y0};
    return l;
  }
  Affine stageToPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
  Point toStage(Point px) const { return {(px.x - offsetX) / scale, (px.y - offsetY) / scale}; }
};

// The black bars beside the stage, when it does not fill the output. The stage's own colour is
// the renderer's to lay (Renderer::draw), where its opaque art leaves any of it bare.
inline void clearBars(SDL_Renderer* r, const Letterbox& box, int outW, int outH) {
  const bool bars = box.stage.x > 0 || box.stage.y > 0 || box.stage.w < outW || box.stage.h < outH;
  if (!bars) return;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
}

}  // namespace rg
