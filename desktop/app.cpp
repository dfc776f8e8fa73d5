#include "desktop/app.h"

#include <ostream>

#include "coloring/coloring.h"
#include "garage/garage.h"
#include "guide/guide.h"
#include "platform/base/parse_number.h"
#include "puzzles/puzzles.h"

namespace rg {

namespace {

SimAdClient::Mode adMode(const App::Options& o) {
  if (o.headless) return SimAdClient::Mode::Driven;
  switch (o.settings.network) {
    case Settings::Network::Offline:
      return SimAdClient::Mode::Offline;
    case Settings::Network::Fail:
      return SimAdClient::Mode::Fail;
    case Settings::Network::Fill:
      break;
  }
  return SimAdClient::Mode::Fill;
}

}  // namespace

void writeAssetProblem(std::ostream& out, const std::string& problem) {
  out << "assets: " << escaped(problem) << '\n';
}

App::App(Options options, SoundBackend& sound, ArtShapes* shapes, Trace& trace,
         std::ostream& diagnostics)
    : options_(std::move(options)),
      diagnostics_(diagnostics),
      library_(options_.library ? options_.library : &ownLibrary_),
      random_(options_.seed) {
  if (!options_.library) {
    std::vector<std::string> problems;
    ownLibrary_ = Library::load(options_.assetsDir, shapes, problems);
    for (const auto& p : problems) writeAssetProblem(diagnostics, p);
  }
  rt_ = std::make_unique<Runtime>(*library_, sound, shapes, trace, options_.assetsDir);
  device_ = std::make_unique<Device>(*rt_);
  ads_ = std::make_unique<SimAdClient>(*rt_, adMode(options_), options_.settings.fillDelay);
  links_ = std::make_unique<Links>(trace, options_.openUrl, &diagnostics);
  shell_ =
      std::make_unique<Shell>(Shell{{*rt_, *ads_, *links_, *device_, random_}, options_.settings});
  stageAccess_ = makeStageAccess(*shell_);
  // The composition root binds every area; the main stage knows none of them.
  bindShell(*shell_);
  bindGuide(*shell_);
  bindGarage(*shell_);
  bindPuzzles(*shell_, *stageAccess_);
  bindColoring(*shell_, *stageAccess_);
  adCard_ = std::make_unique<AdCard>(*rt_, *ads_);
}

App::~App() {
  // The display tree goes first: its handlers reference the services below.
  ads_->onShowing = nullptr;
  rt_.reset();
}

void App::launch() {
  rt_->setRoot("main_stage");
  // Wrong names that binding and the first frame met, then each new one as the run meets it.
  for (const auto& p : rt_->problems()) report(p);
  rt_->onProblem = [this](const std::string& p) { report(p); };
  rt_->sound().onProblem = [this](const std::string& p) { report(p); };
}

void App::report(const std::string& problem) {
  if (options_.said && !options_.said->insert(problem).second) return;
  writeAssetProblem(diagnostics_, problem);
}

void App::tick() {
  ads_->tick();
  rt_->tick();
}

}  // namespace rg
