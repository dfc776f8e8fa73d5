#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/settings.h"
#include "app/shell.h"
#include "engine/library.h"
#include "engine/runtime.h"
#include "platform/ads/sim_ad_client.h"
#include "platform/device/device.h"

namespace rg {

// The one way a runtime, the device's services and the shell over them are put together, for the
// app and for tests that run a part of it over a library of their own. It owns all of them; the
// library, the sound back end, the shapes and the trace must outlive it.
class Wiring {
 public:
  struct Parts {
    const Library& library;
    SoundBackend& sound;
    ArtShapes* shapes = nullptr;
    Trace& trace;
    std::string assetsDir = ".";
    Settings settings = {};
    SimAdClient::Mode adMode = SimAdClient::Mode::Driven;
    std::uint64_t seed = 1;
    Links::Opener openUrl = nullptr;
    std::ostream* diagnostics = nullptr;  // where a link that could not be opened is said
  };

  explicit Wiring(Parts parts);
  // The display tree goes first: its handlers reference the services.
  ~Wiring();
  Wiring(const Wiring&) = delete;
  Wiring& operator=(const Wiring&) = delete;

  // Binds the shell's screens and every play area to their classes: what the app runs.
  void bindAll();
  // The shell's screens alone (main stage, music, menu, breaks, store pages).
  void bindShell();

  Runtime& runtime() { return *rt_; }
  Device& device() { return *device_; }
  SimAdClient& ads() { return *ads_; }
  Links& links() { return *links_; }
  Shell& shell() { return *shell_; }
  StageAccess& stageAccess() { return *stageAccess_; }
  const Settings& settings() const { return settings_; }
  const std::string& assetsDir() const { return assetsDir_; }

 private:
  Settings settings_;
  std::string assetsDir_;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<SimAdClient> ads_;
  std::unique_ptr<Links> links_;
  Random random_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<StageAccess> stageAccess_;
  bool shellBound_ = false;
};

}  // namespace rg
