// Pictures of frames in the browser: drawn by the page's own WebGL renderer into a texture, read
// back and handed to the page, which keeps each as a PNG under its file name (the scenario runner
// collects them). Shapes come from the browser's rasters.
#include <emscripten.h>

#include <vector>

#include "platform/art/art_shapes.h"
#include "platform/render/letterbox.h"
#include "platform/render/pictures.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_handles.h"

// clang-format off
EM_JS(int, rg_save_picture, (const char* file, const void* rgba, int w, int h), {
  return Module.rgSavePicture ? Module.rgSavePicture(UTF8ToString(file), rgba, w, h) : 0;
});
// clang-format on

namespace rg {

namespace {
// Keeps png's pixel buffer to at most 8192 x 8192 x 4 = 268435456 bytes.
constexpr int kMaxOutput = 8192;
}

// What png draws with. The window and renderer wait for the first picture, so a caller that only
// wants shapes does not create them. The shapes and the renderer share one store.
struct Pictures::Impl {
  explicit Impl(std::string dir)
      : store(std::make_shared<SvgStore>(std::move(dir))), shapes(store) {}
  // A texture must go before the renderer that made it, and the renderer before its window.
  ~Impl() {
    target.reset();
    renderer.reset();
    sdl.reset();
    window.reset();
  }
  bool open(std::string& error) {
    // The renderer is made last, so having one means that all of the setup succeeded. After a
    // failure it is still null, and the next picture tries again.
    if (renderer) return true;
    if (!video.ok()) {
      error = "no video: " + video.error();
      return false;
    }
    setGlHints();
    window.reset(SDL_CreateWindow("Rescue Garage", 0, 0, 64, 64, SDL_WINDOW_OPENGL));
    if (!window) {
      error = std::string("no window: ") + SDL_GetError();
      return false;
    }
    sdl = makeGlRenderer(window.get(), false, error);
    if (!sdl) return false;
    renderer = std::make_unique<Renderer>(sdl.get(), store);
    // Each picture is one frame: art is sharp at the scale it is shown.
    renderer->textures().setSettleFrames(0);
    return true;
  }

  std::shared_ptr<SvgStore> store;
  SvgArtShapes shapes;
  SdlVideo video;
  WindowPtr window;
  RendererPtr sdl;
  std::unique_ptr<Renderer> renderer;
  TexturePtr target;
  int targetW = 0, targetH = 0;
};

Pictures::Pictures(std::string assetsDir) : impl_(std::make_unique<Impl>(std::move(assetsDir))) {}
Pictures::~Pictures() = default;

ArtShapes* Pictures::shapes() {
  return &impl_->shapes;
}

// Set on the shared store, so it replaces any earlier callback for shapes and pictures alike.
void Pictures::onDrawingProblem(std::function<void(const std::string&)> report) {
  impl_->store->onProblem = std::move(report);
}

bool Pictures::png(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
                   const std::string& file, std::string& error) {
  Impl& p = *impl_;
  if (!p.open(error)) return false;
  if (outW <= 0 || outH <= 0 || outW > kMaxOutput || outH > kMaxOutput) {
    error = "picture size " + std::to_string(outW) + "x" + std::to_string(outH) + " is unusable";
    return false;
  }
  SDL_Renderer* r = p.sdl.get();
  // The texture is kept between pictures of one size. A failed creation leaves it null, so the
  // next call makes it anew whatever size is remembered.
  if (!p.target || p.targetW != outW || p.targetH != outH) {
    p.target.reset(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH));
    if (!p.target) {
      error = std::string("no target texture: ") + SDL_GetError();
      return false;
    }
    p.targetW = outW;
    p.targetH = outH;
  }
  SDL_SetRenderTarget(r, p.target.get());
  const Letterbox box = Letterbox::fit(stageW, stageH, outW, outH);
  clearBars(r, box, outW, outH);
  const std::uint32_t white = 0xffffff;
  p.renderer->draw(root, box.stageToPixels(), box.stage, &white);
  std::vector<std::uint32_t> pixels(std::size_t(outW) * std::size_t(outH));
  // Reads from the current render target, so this must come before the target is put back. RGBA32
  // means the bytes R, G, B, A in memory on any machine.
  const bool read =
      SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), outW * 4) == 0;
  // Done before the result is tested, so that a failed read does not leave the texture as target.
  SDL_SetRenderTarget(r, nullptr);
  if (!read) {
    error = std::string("cannot read the picture back: ") + SDL_GetError();
    return false;
  }
  // The page must take its copy during this call, since the buffer is freed when png returns. A
  // page without rgSavePicture gives 0 and ends up here too.
  if (!rg_save_picture(file.c_str(), pixels.data(), outW, outH)) {
    error = "cannot keep the picture " + file;
    return false;
  }
  return true;
}

}  // namespace rg
