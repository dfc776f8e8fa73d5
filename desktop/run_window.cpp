#include <SDL.h>

#include <chrono>
#include <iostream>

#include "desktop/app.h"
#include "desktop/run.h"
#include "platform/art_shapes.h"
#include "platform/mixer_sound.h"
#include "platform/sdl_window.h"

namespace rg {

int runWindow(const CommandLine& cl, const Settings& settings) {
  MixerSound sound;
  auto store = std::make_shared<SvgStore>(cl.assetsDir);
  SvgArtShapes shapes(store);
  Trace trace(nullptr);
  App::Options options;
  options.assetsDir = cl.assetsDir;
  options.settings = settings;
  options.headless = false;
  options.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  options.openUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
  App app(options, sound, &shapes, trace, std::cerr);

  bool quit = false;
  WindowInput input;
  input.down = [&app](Point p) { app.runtime().pointerDown(p); };
  input.move = [&app](Point p) { app.runtime().pointerMove(p); };
  input.up = [&app](Point p) { app.runtime().pointerUp(p); };
  // A key whose default action nobody cancels does what the device would: Back leaves the app.
  input.key = [&app, &quit](Key k) {
    if (!app.device().key(k) && k == Key::Back) quit = true;
  };
  input.activate = [&app] { app.device().activate(); };
  input.deactivate = [&app] { app.device().deactivate(); };
  input.quit = [&quit] { quit = true; };

  WindowOptions wo;
  if (cl.width > 0) {
    wo.width = cl.width;
    wo.height = cl.height;
  }
  wo.fullscreen = cl.fullscreen;
  wo.stageWidth = app.runtime().stageWidth();
  wo.stageHeight = app.runtime().stageHeight();
  SdlWindow window(store, wo, input);
  if (!window.ok()) {
    std::cerr << "rescue-garage: cannot open a window: " << window.error() << '\n';
    return 1;
  }

  app.launch();
  FixedStep step;
  auto last = std::chrono::steady_clock::now();
  while (!quit && !app.device().exited()) {
    window.pumpEvents();
    const auto now = std::chrono::steady_clock::now();
    const int ticks = step.ticksFor(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < ticks && !app.device().exited(); ++i) app.tick();
    if (const DisplayObject* root = app.runtime().root()) window.present(*root);
  }
  return 0;
}

}  // namespace rg
