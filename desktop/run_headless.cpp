#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/app.h"
#include "desktop/run.h"
#include "platform/driver.h"
#include "platform/headless_sound.h"
#include "platform/pictures.h"

namespace rg {

int runHeadless(const CommandLine& cl, const Settings& settings) {
  std::string script;
  if (cl.script == "-") {
    std::stringstream buf;
    buf << std::cin.rdbuf();
    script = buf.str();
  } else {
    std::ifstream in(cl.script, std::ios::binary);
    if (!in) {
      std::cerr << "rescue-garage: cannot read the script " << cl.script << '\n';
      return 2;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    script = buf.str();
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
  app.launch();
  const int width = cl.width ? cl.width : int(app.runtime().stageWidth());
  const int height = cl.height ? cl.height : int(app.runtime().stageHeight());
  DriverTarget target{app.runtime(), app.device(), app.ads(), [&app] { app.tick(); },
                      [&](const std::string& file, std::string& error) {
                        const DisplayObject* root = app.runtime().root();
                        return root && pictures.png(*root, app.runtime().stageWidth(),
                                                    app.runtime().stageHeight(), width, height,
                                                    file, error);
                      }};
  const int status = runScript(script, target, std::cout, std::cerr);
  std::cout.flush();
  return status;
}

}  // namespace rg
