// The floor of the window's figures: a window and renderer made as the app makes its own (the
// same video start, hints, flags and renderer), that only clears and presents, for SECONDS, and
// logs every frame as the app's --frame-log does. Its start to the first frame, its frame rate,
// CPU and resident memory are what any window of that size costs on this machine.
//   rg_bare_window WIDTH HEIGHT SECONDS LOG
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "desktop/frame_log.h"
#include "platform/render/sdl_handles.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: rg_bare_window WIDTH HEIGHT SECONDS LOG\n";
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  std::string error;
  rg::FrameLog log(argv[4], error);
  if (!error.empty() || w <= 0 || h <= 0) {
    std::cerr << "rg_bare_window: " << (error.empty() ? "a wrong size" : error) << '\n';
    return 2;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  rg::SdlVideo video;
  if (!video.ok()) {
    std::cerr << "rg_bare_window: " << video.error() << '\n';
    return 1;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  rg::setGlHints();
  rg::WindowPtr window(
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    std::cerr << "rg_bare_window: " << SDL_GetError() << '\n';
    return 1;
  }
  rg::RendererPtr r = rg::makeGlRenderer(window.get(), true, error);
  if (!r) {
    std::cerr << "rg_bare_window: " << error << '\n';
    return 1;
  }
  const double start = rg::FrameLog::now();
  std::uint64_t frames = 0;
  bool quit = false;
  do {
    SDL_Event e;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
    const double t0 = rg::FrameLog::now();
    SDL_SetRenderDrawColor(r.get(), 255, 255, 255, 255);
    SDL_RenderClear(r.get());
    SDL_RenderPresent(r.get());
    log.frame(frames++, {rg::FrameLog::now() - t0, 0, 1, 0});
  } while (!quit && rg::FrameLog::now() - start < seconds);
  log.end();
  return 0;
}
