// The page's headless run: the desktop's `rescue-garage --headless` command line, run inside the
// page, so that the scenario runner plays the same scripts with the same trace on the browser's
// rasters, sounds' lengths and pictures.
#include <emscripten.h>

#include <iostream>
#include <sstream>

#include "desktop/assets_folder.h"
#include "desktop/options.h"
#include "desktop/run.h"
#include "desktop/settings_file.h"
#include "web/page_app.h"

extern "C" {

// `args` holds the command line's arguments one a line. Returns the exit status; trace and
// errors go to the page's stdout and stderr lines, as the desktop's do to its streams.
EMSCRIPTEN_KEEPALIVE int rg_web_run(const char* args) {
  std::vector<std::string> list;
  std::istringstream in(args ? args : "");
  for (std::string a; std::getline(in, a);) list.push_back(a);
  std::string error;
  auto cl = rg::parseCommandLine(list, error);
  int status = 0;
  if (!cl) {
    std::cerr << "rescue-garage: " << error << '\n';
    status = 2;
  } else if (cl->help) {
    std::cout << rg::usage();
  } else if (cl->version) {
    std::cout << "rescue-garage " << RG_VERSION << '\n';
  } else if (!cl->headless) {
    std::cerr << "rescue-garage: the page runs scripts only with --headless\n";
    status = 2;
  } else {
    rg::Settings settings;
    std::optional<rg::Settings> loaded;
    if (!cl->settingsFile.empty() && !(loaded = rg::loadSettings(cl->settingsFile, error))) {
      std::cerr << "rescue-garage: " << error << '\n';
      status = 2;
    } else {
      if (loaded) settings = *loaded;
      if (cl->assetsDir.empty()) cl->assetsDir = rg::kPageAssets;
      if (std::string problem = rg::assetsFolderProblem(cl->assetsDir); !problem.empty()) {
        std::cerr << "rescue-garage: " << problem << " (see --assets in rescue-garage --help)\n";
        status = 2;
      } else {
        status = rg::runHeadless(*cl, settings);
      }
    }
  }
  std::cout.flush();
  std::cerr.flush();
  return status;
}

}  // extern "C"
