/*
 * Runs the app without a window and hands the driver a target made of parts of the app and
 * callbacks into it. The callbacks look up app_ when they are called, so ticks, screenshots and
 * links follow a restart by themselves, while the runtime, device and ads entries have to be set
 * again.
 */
#include "desktop/headless_session.h"

namespace rg {

namespace {

Library loadedLibrary(const App::Options& o, Pictures& pictures, std::ostream& diagnostics) {
  // The app uses a library from the options directly, so an empty one is enough here.
  if (o.library) return {};
  std::vector<std::string> problems;
  Library lib = Library::load(o.assetsDir, pictures.shapes(), problems);
  for (const auto& p : problems) writeAssetProblem(diagnostics, p);
  return lib;
}

}  // namespace

// Members are initialized in the order the class declares them, and launched() relies on it:
// options_ and library_ have to be ready before app_, and app_ before target_.
HeadlessSession::HeadlessSession(App::Options options, SoundBackend& sound, Pictures& pictures,
                                 Trace& trace, std::ostream& diagnostics, int shotWidth,
                                 int shotHeight)
    : options_(std::move(options)),
      sound_(sound),
      pictures_(pictures),
      trace_(trace),
      diagnostics_(diagnostics),
      shotWidth_(shotWidth),
      shotHeight_(shotHeight),
      library_(loadedLibrary(options_, pictures, diagnostics)),
      app_(launched()),
      target_{app_->runtime(),
              app_->device(),
              app_->ads(),
              [this] { app_->tick(); },
              [this](const std::string& file, std::string& why) {
                Runtime& rt = app_->runtime();
                const DisplayObject* root = rt.root();
                // Each side falls back on its own: 800 and 0 give a picture 800 wide and as tall
                // as the stage.
                const int w = shotWidth_ ? shotWidth_ : int(rt.stageWidth());
                const int h = shotHeight_ ? shotHeight_ : int(rt.stageHeight());
                return root &&
                       pictures_.png(*root, rt.stageWidth(), rt.stageHeight(), w, h, file, why);
              },
              nullptr,
              [this](DriverTarget& t) {
                // The old app goes first: its display tree and sounds are let go before the next
                // one starts on the same sound back end.
                app_.reset();
                trace_.setTick(0);  // the new app's launch is its tick 0
                app_ = launched();
                ++restarts_;
                t.rt = app_->runtime();
                t.device = app_->device();
                t.ads = app_->ads();
              },
              [this] { return app_->links().opened(); }} {}

std::unique_ptr<App> HeadlessSession::launched() {
  App::Options o = options_;
  if (!o.library) o.library = &library_;
  // The new set is stored in options_ as well, so the apps launched after a restart share it.
  if (!o.said) o.said = options_.said = std::make_shared<std::unordered_set<std::string>>();
  auto app = std::make_unique<App>(std::move(o), sound_, pictures_.shapes(), trace_, diagnostics_);
  // Without the main stage the app is returned unlaunched, and callers can still ask it
  // hasStage().
  if (app->hasStage()) app->launch();
  return app;
}

}  // namespace rg
