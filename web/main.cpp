// rescue-garage on a page: the page (web/loader.js) loads the assets first, then calls
// rg_web_prepare and rg_web_start for the app, or rg_web_run for a headless script.
#include <emscripten.h>

#include <iostream>

#include "desktop/settings_file.h"
#include "web/page_app.h"

namespace {

// The settings file's text, or null or empty for the defaults; false with one line on stderr
// when they are wrong.
bool settingsOf(const char* settingsJson, rg::Settings& settings) {
  if (!settingsJson || !*settingsJson) return true;
  std::string error;
  auto s = rg::parseSettings(settingsJson, error);
  if (!s) {
    std::cerr << "rescue-garage: settings: " << error << '\n';
    return false;
  }
  settings = *s;
  return true;
}

}  // namespace

extern "C" {

// Makes the app object ahead of rg_web_start (it reads the library). Returns 0, or 2 when the
// settings are wrong.
EMSCRIPTEN_KEEPALIVE int rg_web_prepare(const char* settingsJson) {
  rg::Settings settings;
  if (!settingsOf(settingsJson, settings)) return 2;
  rg::preparePageApp(settings);
  return 0;
}

// `settingsJson`: the settings file's text, or empty for the defaults. Returns 0 once the app
// runs; 2 when the settings are wrong, 1 when the app cannot start.
EMSCRIPTEN_KEEPALIVE int rg_web_start(const char* settingsJson) {
  rg::Settings settings;
  if (!settingsOf(settingsJson, settings)) return 2;
  return rg::startPageApp(settings) ? 0 : 1;
}

}  // extern "C"

int main() {
  return 0;
}
