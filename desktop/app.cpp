/*
 * Builds one run of the app and drives it tick by tick. The constructor loads the library unless
 * one is lent, wires the services to it and adds the ad card; launch() then makes the root stage,
 * and tick() advances the ads before the runtime. Problems from loading and from running end up as
 * lines on one diagnostics stream.
 */
#include "desktop/app.h"

#include <ostream>

#include "app/names.h"
#include "platform/base/parse_number.h"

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
      library_(options_.library ? options_.library : &ownLibrary_) {
  // library_ already points at ownLibrary_ here; only its content is filled in now, before the
  // wiring uses it.
  if (!options_.library) {
    std::vector<std::string> problems;
    ownLibrary_ = Library::load(options_.assetsDir, shapes, problems);
    for (const auto& p : problems) writeAssetProblem(diagnostics, p);
  }
  wiring_ = std::make_unique<Wiring>(
      Wiring::Parts{*library_, sound, shapes, trace, options_.assetsDir, options_.settings,
                    adMode(options_), options_.seed, options_.openUrl, &diagnostics});
  wiring_->bindAll();
  adCard_ = std::make_unique<AdCard>(runtime(), ads());
}

App::~App() {
  // The display tree goes first, with the services its handlers reference; the card after it.
  wiring_.reset();
}

void App::launch() {
  Runtime& rt = runtime();
  rt.setRoot(names::shell::kMainStage);
  // Wrong names that binding and the first frame met, then each new one as the run meets it.
  for (const auto& p : rt.problems()) report(p);
  // Set after the loop, so that a problem met during setRoot() is not reported here and then again
  // from the list.
  rt.onProblem = [this](const std::string& p) { report(p); };
  rt.sound().onProblem = [this](const std::string& p) { report(p); };
}

void App::report(const std::string& problem) {
  // insert().second is false for a text already in the set, so a repeat is dropped; without a set
  // every report is written.
  if (options_.said && !options_.said->insert(problem).second) return;
  writeAssetProblem(diagnostics_, problem);
}

void App::tick() {
  ads().tick();
  runtime().tick();
}

}  // namespace rg
