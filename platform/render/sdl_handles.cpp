#include "platform/render/sdl_handles.h"

namespace rg {

SdlVideo::SdlVideo(const char* driver) {
  // Above SDL_VIDEODRIVER too: a headless picture must never reach for a display.
  if (driver && !SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  }
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
constexpr const char* kGlDriver = "opengles2";  // WebGL in the browser
#else
constexpr const char* kGlDriver = "opengl";
#endif
}  // namespace

void setGlHints() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, kGlDriver);
  // Art is rasterized at its displayed size; linear filtering covers sub-pixel placement.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The renderer's own batching keeps the call count low between state changes.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

RendererPtr makeGlRenderer(SDL_Window* window, bool vsync, std::string& error) {
  setGlHints();
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  int index = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, kGlDriver) == 0) index = i;
  }
  if (index < 0) {
    error = std::string("SDL has no ") + kGlDriver + " renderer";
    return nullptr;
  }
  RendererPtr r(SDL_CreateRenderer(window, index, flags));
  if (!r) error = SDL_GetError();
  return r;
}

}  // namespace rg
