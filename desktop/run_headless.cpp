/*
 * Plays a script without a window: it reads the script whole, builds a session over the sound,
 * pictures and trace, and hands the session's target to runScript. An unreadable script or a
 * missing main stage ends the run with 2 before any step is played.
 */
#include <iostream>

#include "desktop/headless_session.h"
#include "desktop/input_file.h"
#include "desktop/output_status.h"
#include "desktop/run.h"
#include "desktop/stop_signal.h"
#include "platform/base/parse_number.h"
#include "platform/sound/headless_sound.h"

namespace rg {

int runHeadless(const CommandLine& cl, const Settings& settings) {
  std::string error;
  const auto script = readInputFile(cl.script, kScriptLimit, "the script", error);
  if (!script) {
    // A signal can be what cut the read short, so it is looked at before the error: SIGINT gives
    // 130 and no error line, while a plain read failure gives 2.
    if (const int sig = stopSignal()) return stopStatus(sig);
    std::cerr << "rescue-garage: " << error << '\n';
    return 2;
  }
  HeadlessSound sound;
  Pictures pictures(cl.assetsDir);
  // Only the drawing's root is read at launch: a body broken further in is found when it is
  // first drawn or touched.
  pictures.onDrawingProblem([](const std::string& p) { writeAssetProblem(std::cerr, p); });
  Trace trace(cl.trace ? &std::cout : nullptr);
  App::Options options;
  options.assetsDir = cl.assetsDir;
  options.settings = settings;
  options.headless = true;
  options.seed = cl.seed;
  HeadlessSession session(options, sound, pictures, trace, std::cerr, cl.width, cl.height);
  if (!session.app().hasStage()) {
    std::cerr << "rescue-garage: the assets folder " << quote(cl.assetsDir)
              << " has no main stage (main_stage) in its symbol library\n";
    return 2;
  }
  DriverTarget& target = session.target();
  target.stopRequested = [] { return stopSignal(); };
  return statusAfterOutput(runScript(*script, target, std::cout, std::cerr));
}

}  // namespace rg
