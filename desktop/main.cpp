// rescue-garage: the app in a window, or headless from a scenario script.
#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <iostream>

#include "desktop/assets_folder.h"
#include "desktop/options.h"
#include "desktop/run.h"
#include "desktop/settings_file.h"
#include "desktop/stop_signal.h"

int main(int argc, char** argv) {
  // SDL would turn SIGINT and SIGTERM into a quit event that ends the run as a success; the run
  // loops answer them themselves, with the shell's status for a stopped program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  rg::installStopSignals();
#if defined(__GLIBC__)
  // Rasters and decoded sounds are large and short-lived. Left to itself glibc raises its mmap
  // threshold to the size of each large block freed, so later ones come from the heap and stay
  // resident after they go; a fixed threshold gives them back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif

  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = rg::parseCommandLine(args, error);
  if (!cl) {
    std::cerr << "rescue-garage: " << error << '\n';
    return 2;
  }
  if (cl->help) {
    std::cout << rg::usage();
    return 0;
  }
  if (cl->version) {
    std::cout << "rescue-garage " << RG_VERSION << '\n';
    return 0;
  }
  rg::Settings settings;
  if (!cl->settingsFile.empty()) {
    auto s = rg::loadSettings(cl->settingsFile, error);
    if (!s) {
      if (const int sig = rg::stopSignal()) return rg::stopStatus(sig);
      std::cerr << "rescue-garage: " << error << '\n';
      return 2;
    }
    settings = *s;
  }
  if (cl->assetsDir.empty()) cl->assetsDir = RG_ASSETS_DIR;
  if (std::string problem = rg::assetsFolderProblem(cl->assetsDir); !problem.empty()) {
    std::cerr << "rescue-garage: " << problem << " (see --assets in rescue-garage --help)\n";
    return 2;
  }
  return cl->headless ? rg::runHeadless(*cl, settings) : rg::runWindow(*cl, settings);
}
