/*
 * Draws a display tree into an off-screen texture and copies its pixels into memory or a PNG file.
 * The constructor builds window, SDL renderer and `Renderer` in that order and stops at the first
 * failure, with the reason in `error_`. `renderPng` goes through `render`, which goes through
 * `draw`; `draw` leaves its texture bound as the render target, and `render` reads from it and
 * then unbinds it.
 */
#include "platform/render/offscreen_renderer.h"

#include "platform/render/letterbox.h"
#include "platform/render/png_file.h"

namespace rg {

namespace {
constexpr int kMaxOutput = 8192;
}

OffscreenRenderer::OffscreenRenderer(std::shared_ptr<SvgStore> store) : video_("offscreen") {
  if (!video_.ok()) {
    error_ = "no video: " + video_.error();
    return;
  }
  setGlHints();
  window_.reset(
      SDL_CreateWindow("Rescue Garage", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  sdl_ = makeGlRenderer(window_.get(), false, error_);
  if (!sdl_) return;
  // Reached only when each step before it worked, so a null `renderer_` is how `ok` and `draw`
  // know that setup failed.
  renderer_ = std::make_unique<Renderer>(sdl_.get(), std::move(store));
}

OffscreenRenderer::~OffscreenRenderer() {
  // GPU objects go before the renderer that owns their context.
  target_.reset();
  renderer_.reset();
  sdl_.reset();
  window_.reset();
}

bool OffscreenRenderer::draw(const DisplayObject& root, double stageW, double stageH, int outW,
                             int outH, std::string& error) {
  if (!renderer_) {
    error = error_.empty() ? "no renderer" : error_;
    return false;
  }
  // The upper bound also keeps the later arithmetic small: at 8192x8192 a row is 32768 bytes and
  // the whole picture 256 MiB.
  if (outW <= 0 || outH <= 0 || outW > kMaxOutput || outH > kMaxOutput) {
    error = "picture size " + std::to_string(outW) + "x" + std::to_string(outH) + " is unusable";
    return false;
  }
  // The texture is kept for the next picture of the same size. If creation fails, `target_` is
  // null, so the next call tries again whatever size is remembered.
  if (!target_ || targetW_ != outW || targetH_ != outH) {
    target_.reset(SDL_CreateTexture(sdl_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    outW, outH));
    if (!target_) {
      error = std::string("no target texture: ") + SDL_GetError();
      return false;
    }
    targetW_ = outW;
    targetH_ = outH;
  }
  SDL_SetRenderTarget(sdl_.get(), target_.get());
  const Letterbox box = Letterbox::fit(stageW, stageH, outW, outH);
  clearBars(sdl_.get(), box, outW, outH);
  fillMargins(*renderer_, root, box, outW, outH, stageColor);
  renderer_->draw(root, box.stageToPixels(), box.stage, &stageColor);
  return true;
}

std::uint32_t Image::sdlFormat() const {
  // Opaque red is the value 0xFFFF0000 in ARGB8888, but the bytes FF 00 00 FF in RGBA32, whatever
  // the machine's byte order.
  return fileOrder ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888;
}

bool OffscreenRenderer::render(const DisplayObject& root, double stageW, double stageH, int outW,
                               int outH, Image& out, std::string& error, bool fileOrder) {
  if (!draw(root, stageW, stageH, outW, outH, error)) return false;
  out.width = outW;
  out.height = outH;
  out.fileOrder = fileOrder;
  out.pixels.assign(std::size_t(outW) * std::size_t(outH), 0);
  const bool read =
      SDL_RenderReadPixels(sdl_.get(), nullptr, out.sdlFormat(), out.pixels.data(), outW * 4) == 0;
  SDL_SetRenderTarget(sdl_.get(), nullptr);
  if (!read) {
    error = std::string("cannot read the picture back: ") + SDL_GetError();
    return false;
  }
  return true;
}

void OffscreenRenderer::finish() {
  if (!sdl_) return;
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  // Reads from whichever target is bound; after `draw` that is still its texture.
  SDL_RenderReadPixels(sdl_.get(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

bool OffscreenRenderer::renderPng(const DisplayObject& root, double stageW, double stageH, int outW,
                                  int outH, const std::string& file, std::string& error) {
  Image image;
  return render(root, stageW, stageH, outW, outH, image, error, true) &&
         writePngFile(image, file, error);
}

}  // namespace rg
