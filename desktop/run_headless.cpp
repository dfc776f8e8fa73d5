#include <iostream>

#include "desktop/app.h"
#include "desktop/input_file.h"
#include "desktop/run.h"
#include "desktop/stop_signal.h"
#include "platform/driver.h"
#include "platform/headless_sound.h"
#include "platform/pictures.h"
#include "platform/text.h"

namespace rg {

int runHeadless(const CommandLine& cl, const Settings& settings) {
  std::string error;
  const auto script = readInputFile(cl.script, kScriptLimit, "the script", error);
  if (!script) {
    if (const int sig = stopSignal()) return stopStatus(sig);
    std::cerr << "rescue-garage: " << error << '\n';
    return 2;
  }
  HeadlessSound sound;
  Pictures pictures(cl.assetsDir);
  Trace trace(cl.trace ? &std::cout : nullptr);
  App::Options options;
  options.assetsDir = cl.assetsDir;
  options.settings = settings;
  options.headless = true;
  options.seed = cl.seed;
  App app(options, sound, pictures.shapes(), trace, std::cerr);
  if (!app.hasStage()) {
    std::cerr << "rescue-garage: the assets folder " << quote(cl.assetsDir)
              << " has no main stage (main_stage) in its symbol library\n";
    return 2;
  }
  app.launch();
  const int width = cl.width ? cl.width : int(app.runtime().stageWidth());
  const int height = cl.height ? cl.height : int(app.runtime().stageHeight());
  DriverTarget target{app.runtime(),
                      app.device(),
                      app.ads(),
                      [&app] { app.tick(); },
                      [&](const std::string& file, std::string& why) {
                        const DisplayObject* root = app.runtime().root();
                        return root &&
                               pictures.png(*root, app.runtime().stageWidth(),
                                            app.runtime().stageHeight(), width, height, file, why);
                      },
                      [] { return stopSignal(); }};
  const int status = runScript(*script, target, std::cout, std::cerr);
  std::cout.flush();
  return status;
}

}  // namespace rg
