// rescue-garage: the app in a window, or headless from a scenario script.
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/app.h"
#include "desktop/options.h"
#include "desktop/run.h"
#include "desktop/settings_file.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = rg::parseCommandLine(args, error);
  if (!cl) {
    std::cerr << "rescue-garage: " << error << '\n';
    return 2;
  }
  rg::Settings settings;
  if (!cl->settingsFile.empty()) {
    auto s = rg::loadSettings(cl->settingsFile, error);
    if (!s) {
      std::cerr << "rescue-garage: " << error << '\n';
      return 2;
    }
    settings = *s;
  }
  if (cl->assetsDir.empty()) cl->assetsDir = RG_ASSETS_DIR;
  return cl->headless ? rg::runHeadless(*cl, settings) : rg::runWindow(*cl, settings);
}
