#pragma once

#include <chrono>
#include <string>

#include "engine/display_object.h"
#include "engine/symbol.h"
#include "platform/render/renderer.h"

namespace rg {

// The window's frame-time readout: frames a second, milliseconds a frame, and what the last
// frame drew (draw calls, parts, parts hidden under opaque ones, primitives drawn as the kept
// still layer, overdraw), averaged over half a second. It is a leaf of its own, one monospaced
// character per text, so the characters are rasterized once each and changing figures rasterize
// nothing.
class FrameReadout : public DisplayObject {
 public:
  FrameReadout();
  // One presented frame: its stats, and how long drawing it took.
  void frame(const RenderStats& stats, double drawSeconds, int outputWidth, int outputHeight);
  Rect ownBounds() const override;
  void draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const override;
  const std::string& line() const { return line_; }

 private:
  TextStyle style_, shadow_;
  std::string line_;
  std::chrono::steady_clock::time_point since_;
  int frames_ = 0;
  double drawSeconds_ = 0;
};

}  // namespace rg
