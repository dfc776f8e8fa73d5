#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace rg {

struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlTextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

// SDL's video subsystem for as long as this lives (SDL counts the holders). `driver` picks the
// video driver when video is not running yet: "offscreen" draws with no display at all.
class SdlVideo {
 public:
  explicit SdlVideo(const char* driver = nullptr);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

// Hints for windows whose renderer is made by makeGlRenderer (before the window is made).
void setGlHints();
// SDL's renderer on its OpenGL back end (OpenGL ES 2 on Android), able to draw into textures.
RendererPtr makeGlRenderer(SDL_Window* window, bool vsync, std::string& error);

}  // namespace rg
