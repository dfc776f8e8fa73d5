#pragma once

#include <sstream>
#include <string>

#include "desktop/app.h"
#include "harness/driver.h"
#include "platform/render/pictures.h"
#include "platform/sound/headless_sound.h"

namespace rg::test {

// The shipped app, launched headless over the real assets, with its trace kept: what a scenario
// runs on, for tests that look at more than the trace's lines.
struct RealApp {
  RealApp() : app(options(), sound, pictures.shapes(), tr, diagnostics) { app.launch(); }

  // Runs a driver script; its status, with what it printed in `out` and `err`.
  int run(const std::string& script) {
    DriverTarget target{
        app.runtime(), app.device(), app.ads(), [this] { app.tick(); },
        nullptr,       nullptr,      nullptr,   [this] { return app.links().opened(); }};
    return runScript(script, target, out, err);
  }
  Runtime& rt() { return app.runtime(); }

  static App::Options options() {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    return o;
  }

  HeadlessSound sound;
  Pictures pictures{RG_ASSETS_DIR};
  std::ostringstream trace, diagnostics, out, err;
  Trace tr{&trace};
  App app;
};

}  // namespace rg::test
