#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/names.h"
#include "app/settings.h"
#include "desktop/ad_card.h"
#include "desktop/wiring.h"
#include "engine/leaves.h"
#include "engine/library.h"
#include "engine/runtime.h"

namespace rg {

// Writes one problem with the assets as the line "assets: PROBLEM". Names in it come from the
// asset files, so control and non-ASCII bytes are escaped: it stays one line.
void writeAssetProblem(std::ostream& out, const std::string& problem);

// The app object: everything one run of Rescue Garage holds, for the window and headless alike.
class App {
 public:
  struct Options {
    std::string assetsDir;
    Settings settings;
    bool headless = true;
    std::uint64_t seed = 1;
    Links::Opener openUrl;  // the platform's link opening
    // A library loaded already, shared instead of loading the assets folder's again (a run that
    // makes many apps, as the fuzzer and the monkey's restarts do); it must outlive the app.
    const Library* library = nullptr;
    // Problems said already in this run, shared by the apps of one run, so that an app launched
    // after another has exited does not say them again.
    std::shared_ptr<std::unordered_set<std::string>> said;
  };

  // Problems found in the assets are written to `diagnostics`, one line each; none is fatal. A
  // link that could not be opened is reported there too, so it must outlive the app.
  App(Options options, SoundBackend& sound, ArtShapes* shapes, Trace& trace,
      std::ostream& diagnostics);
  ~App();

  // Tick 0: the main stage is made and enters its first frame.
  void launch();
  // One tick of the whole app.
  void tick();

  // Whether the assets hold the main stage; without it there is no app to run.
  bool hasStage() const { return library_->find(names::shell::kMainStage) != nullptr; }

  Runtime& runtime() { return wiring_->runtime(); }
  Device& device() { return wiring_->device(); }
  SimAdClient& ads() { return wiring_->ads(); }
  Links& links() { return wiring_->links(); }
  const Settings& settings() const { return options_.settings; }
  const std::string& assetsDir() const { return options_.assetsDir; }

 private:
  void report(const std::string& problem);

  Options options_;
  std::ostream& diagnostics_;
  Library ownLibrary_;
  const Library* library_;
  std::unique_ptr<Wiring> wiring_;
  std::unique_ptr<AdCard> adCard_;
};

}  // namespace rg
