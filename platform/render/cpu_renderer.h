#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display_object.h"
#include "platform/art/svg_document.h"
#include "platform/render/offscreen_renderer.h"

namespace rg {

// Draws pictures of the display tree on the CPU with cairo, as the GPU renderer draws a frame:
// the stage letterboxed into the output, its scene continued into the margins, each drawing
// rasterized at exactly the scale it is shown and laid with bilinear sampling, colours and masks
// as the GPU renderer applies them. It holds no GL driver and no textures: each raster goes once
// it is laid, so a picture costs its own pixels and one raster at a time, not the screen's art.
// (A headless picture is one frame: nothing gains from keeping what it drew.)
class CpuRenderer {
 public:
  explicit CpuRenderer(std::shared_ptr<SvgStore> store) : store_(std::move(store)) {}
  explicit CpuRenderer(const std::string& assetsDir)
      : CpuRenderer(std::make_shared<SvgStore>(assetsDir)) {}

  // As OffscreenRenderer::render: false with `error` set when the size is unusable.
  bool render(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
              Image& out, std::string& error, bool fileOrder = false);
  bool renderPng(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
                 const std::string& file, std::string& error);

  std::uint32_t stageColor = 0xffffff;
  // Drawings and texts rasterized, since the start.
  std::uint64_t rasterizations() const { return rasterizations_; }

 private:
  friend class CpuPainter;
  std::shared_ptr<SvgStore> store_;
  std::uint64_t rasterizations_ = 0;
};

}  // namespace rg
