#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_handles.h"

namespace rg {

// A rendered frame read back from the GPU: opaque 0xAARRGGBB pixels, rows top first; or, read
// for a PNG file, the bytes R, G, B, A of each pixel in that order, as the file holds them (so
// that writing it makes no picture-sized copy).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool fileOrder = false;
  // 0xAARRGGBB, whichever the order.
  std::uint32_t at(int x, int y) const {
    const std::uint32_t p = pixels[std::size_t(y) * std::size_t(width) + x];
    if (!fileOrder) return p;
    const auto* b = reinterpret_cast<const unsigned char*>(&p);
    return std::uint32_t(b[3]) << 24 | std::uint32_t(b[0]) << 16 | std::uint32_t(b[1]) << 8 | b[2];
  }
  // The SDL pixel format of `pixels`.
  std::uint32_t sdlFormat() const;
};

// Renders frames with no display: SDL's offscreen video driver and OpenGL through EGL, into a
// texture read back as pixels. One hidden window and renderer live as long as this does, so
// repeated screenshots are cheap: art rasterized for one stays cached for the next.
class OffscreenRenderer {
 public:
  explicit OffscreenRenderer(std::shared_ptr<SvgStore> store);
  explicit OffscreenRenderer(const std::string& assetsDir)
      : OffscreenRenderer(std::make_shared<SvgStore>(assetsDir)) {}
  ~OffscreenRenderer();

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Draws the stage letterboxed into outW x outH (its backdrop continued into the margins, black
  // where it has none; `stageColor` under the stage).
  // Returns false with `error` set when there is no renderer or the size is unusable.
  // `fileOrder`: read back in a PNG file's byte order (Image::fileOrder).
  bool render(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
              Image& out, std::string& error, bool fileOrder = false);
  bool renderPng(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
                 const std::string& file, std::string& error);

  // The frame only, left in the renderer's target texture (for timing: no read back).
  bool draw(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
            std::string& error);
  // Waits until the GPU has finished what was drawn (reads one pixel back).
  void finish();

  std::uint32_t stageColor = 0xffffff;
  Renderer* renderer() { return renderer_.get(); }
  SDL_Renderer* sdl() const { return sdl_.get(); }

 private:
  SdlVideo video_;
  WindowPtr window_;
  RendererPtr sdl_;
  std::unique_ptr<Renderer> renderer_;
  TexturePtr target_;
  int targetW_ = 0, targetH_ = 0;
  std::string error_;
};

}  // namespace rg
