#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

#include "desktop/app.h"
#include "desktop/frame_log.h"
#include "desktop/frame_pacer.h"
#include "desktop/input_file.h"
#include "desktop/link_launcher.h"
#include "desktop/output_status.h"
#include "desktop/run.h"
#include "desktop/stop_signal.h"
#include "harness/driver.h"
#include "platform/art/art_shapes.h"
#include "platform/base/parse_number.h"
#include "platform/render/sdl_handles.h"
#include "platform/sound/mixer_sound.h"
#include "platform/video/sdl_window.h"

namespace rg {

namespace {

using Clock = std::chrono::steady_clock;

// A window needs a display. Left to itself SDL falls back on its offscreen driver when no display
// can be opened, and the app would run invisibly, at full speed, for ever; so unless the user
// names a video driver, only the drivers that show something on a screen are tried.
void onlyDisplayDrivers() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // The Wayland driver is tried only where a compositor is announced: probing for one elsewhere
  // prints a warning of its own.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11,KMSDRM" : "x11,KMSDRM");
}

std::string noDisplayLine(const std::string& why) {
  const char* display = std::getenv("DISPLAY");
  std::string where =
      display && *display ? "DISPLAY is " + quote(display) : std::string("DISPLAY is not set");
  return "rescue-garage: no display could be opened (" + where + "; " + why +
         "); the window needs one, and --headless runs need none";
}

}  // namespace

int runWindow(const CommandLine& cl, const Settings& settings) {
  onlyDisplayDrivers();
  // The display first: without one nothing else is worth starting or reporting.
  SdlVideo video;
  if (!video.ok()) {
    std::cerr << noDisplayLine(video.error()) << '\n';
    return 1;
  }
  std::string error;
  std::optional<std::string> script;
  if (!cl.script.empty()) {
    script = readInputFile(cl.script, kScriptLimit, "the script", error);
    if (!script) {
      if (const int sig = stopSignal()) return stopStatus(sig);
      std::cerr << "rescue-garage: " << error << '\n';
      return 2;
    }
  }
  FrameLog log(cl.frameLog, error);
  if (!error.empty()) {
    std::cerr << "rescue-garage: " << error << '\n';
    return 2;
  }
  MixerSound sound;
  if (!sound.ok()) {
    std::cerr << "rescue-garage: no sound device could be opened (" << sound.problem()
              << "); the app runs without sound\n";
  }
  auto store = std::make_shared<SvgStore>(cl.assetsDir);
  store->onProblem = [](const std::string& p) { writeAssetProblem(std::cerr, p); };
  SvgArtShapes shapes(store);
  Trace trace(nullptr);
  App::Options options;
  options.assetsDir = cl.assetsDir;
  options.settings = settings;
  // A script drives the ad network as it does headless, and a run of it is repeatable.
  options.headless = script.has_value();
  options.seed =
      cl.seedGiven || script ? cl.seed : std::uint64_t(Clock::now().time_since_epoch().count());
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL's own opening cannot tell when nothing opened the link; the launcher can.
  LinkLauncher launcher(std::cerr);
  options.openUrl = [&launcher](const std::string& url, std::string& error) {
    return launcher.open(url, error);
  };
#else
  options.openUrl = [](const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
  };
#endif
  App app(options, sound, &shapes, trace, std::cerr);
  if (!app.hasStage()) {
    std::cerr << "rescue-garage: the assets folder " << quote(cl.assetsDir)
              << " has no main stage (main_stage) in its symbol library\n";
    return 2;
  }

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
  // The loop keeps the 60 Hz frame clock by itself (FramePacer). A frame is drawn only when a
  // tick changed what the stage shows (its change serial), the window lost its picture, or the
  // last frame's art was not yet exact: a still screen costs almost nothing. `tick` runs the
  // app's next tick at its time: first the frame the ticks before it made, then sleep, then the
  // events that came meanwhile.
  FramePacer pacer;
  std::weak_ptr<const DisplayObject> shownRoot;
  std::uint64_t shown = 0;
  std::uint64_t ticks = 0, drawnAt = 0;
  int due = 0;
  const auto start = Clock::now();
  auto seconds = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  auto draw = [&] {
    const DisplayObject* root = app.runtime().root();
    const bool lost = window.takeRedraw();
    if (!root || (drawnAt == ticks && !lost)) return;
    drawnAt = ticks;
    const Renderer* r = window.renderer();
    // A still screen is drawn again while its art is still being made exact.
    const bool settled = !r || r->settled();
    const bool same = shownRoot.lock().get() == root && root->changeSerial() == shown;
    if (!lost && same && settled) return;
    const std::uint64_t rasters = r ? r->stats().rasterizations : 0;
    const double t0 = FrameLog::now();
    window.present(*root);
    shownRoot = root->weak_from_this();
    shown = root->changeSerial();
    if (log.on() && r) {
      log.frame(ticks, {FrameLog::now() - t0, r->stats().rasterizations - rasters, r->stats().calls,
                        window.renderer()->textures().bytes(), r->settled(), r->stats().soft});
    }
  };
  auto ended = [&] { return quit || app.device().exited() || stopSignal() != 0; };
  auto tick = [&] {
    while (due == 0 && !ended()) {
      draw();
      if (const double rest = pacer.sleepAt(seconds()); rest > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(rest));
      }
      window.pumpEvents();
#if defined(__linux__) && !defined(__ANDROID__)
      launcher.poll();
#endif
      due = pacer.ticksAt(seconds());
    }
    if (ended()) return;
    const double t0 = FrameLog::now();
    app.tick();
    ++ticks;
    --due;
    log.tick(ticks, FrameLog::now() - t0);
  };
  int status = 0;
  if (script) {
    DriverTarget target{app.runtime(),
                        app.device(),
                        app.ads(),
                        [&] {
                          tick();
                          // A window closed by hand ends the script as the app's exit does.
                          if (quit && !app.device().exited()) app.device().exit();
                        },
                        nullptr,
                        [] { return stopSignal(); },
                        nullptr,
                        [&app] { return app.links().opened(); }};
    status = statusAfterOutput(runScript(*script, target, std::cout, std::cerr));
  } else {
    while (!ended()) tick();
  }
  log.end();
  if (const int sig = stopSignal()) return stopStatus(sig);
  return status;
}

}  // namespace rg
