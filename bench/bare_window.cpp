// The floor of the window's figures: a window and renderer made as the app makes its own (the
// same video start, hints, flags and renderer), that only clears and presents, for SECONDS, and
// logs every frame as the app's --frame-log does. Its start to the first frame, its frame rate,
// CPU and resident memory are what any window of that size costs on this machine. With `libraries`
// it is a blank window of the app's: before its first frame it rasterizes a small drawing and a
// line of text, which loads and starts the libraries the app draws its art with (librsvg, cairo,
// pango, fontconfig): the second floor, what those cost before any art of the app's.
//   rg_bare_window WIDTH HEIGHT SECONDS LOG [libraries]
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "desktop/frame_log.h"
#include "platform/art/raster.h"
#include "platform/art/svg_document.h"
#include "platform/render/sdl_handles.h"

int main(int argc, char** argv) {
  const bool libraries = argc == 6 && std::string(argv[5]) == "libraries";
  if (argc != 5 && !libraries) {
    std::cerr << "usage: rg_bare_window WIDTH HEIGHT SECONDS LOG [libraries]\n";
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
  if (libraries) {
    const auto doc = rg::SvgDocument::parse(
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' cy='32' "
        "r='30' fill='#e33' stroke='#222' stroke-width='3'/></svg>");
    if (!doc || !rg::rasterizeSvg(*doc, 1, 1, 4096).image.ok()) {
      std::cerr << "rg_bare_window: the libraries did not rasterize\n";
      return 1;
    }
    rg::TextStyle style;
    style.font = "Sans Bold";
    style.size = 24;
    style.width = 200;
    style.height = 40;
    rg::rasterizeText(style, "Rescue", 1, 1, 4096);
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
