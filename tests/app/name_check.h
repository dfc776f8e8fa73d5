#pragma once

// Checks that every name an area's logic relies on exists in the shipped assets: the real library
// under assets/, the shell's logic (and an area's, given to the constructor) bound over test
// services, and every problem that loading, binding and visiting the screens reports: drawings
// missing, placements of missing symbols, bound classes, labels and frames that the timelines
// lack, children that no placement names. A play area's test binds its area, visits its screens
// through `show` and `touch`, and expects `problems()` to be empty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "engine/silent_sound.h"
#include "platform/ads/sim_ad_client.h"
#include "platform/art/art_shapes.h"
#include "platform/device/device.h"

namespace rg::test {

class NameCheck {
 public:
  using Bind = std::function<void(Shell&, StageAccess&)>;

  explicit NameCheck(const Bind& bindArea = nullptr, const std::string& assetsDir = RG_ASSETS_DIR)
      : shapes_(assetsDir) {
    library_ = Library::load(assetsDir, &shapes_, loadProblems_);
    rt_ = std::make_unique<Runtime>(library_, sound_, &shapes_, trace_, assetsDir);
    device_ = std::make_unique<Device>(*rt_);
    ads_ = std::make_unique<SimAdClient>(*rt_, SimAdClient::Mode::Driven);
    links_ = std::make_unique<Links>(trace_);
    shell_ = std::make_unique<Shell>(Shell{{*rt_, *ads_, *links_, *device_, random_}, settings_});
    access_ = makeStageAccess(*shell_);
    bindShell(*shell_);
    if (bindArea) bindArea(*shell_, *access_);
    rt_->setRoot("main_stage");
  }
  ~NameCheck() { rt_.reset(); }

  Runtime& rt() { return *rt_; }
  Clip& stage() { return *rt_->root(); }
  SimAdClient& ads() { return *ads_; }
  Device& device() { return *device_; }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ads_->tick();
      rt_->tick();
    }
  }
  // Sends the main stage to a screen, as its own buttons do, and lets it run.
  void show(int screen, int forTicks = 120) {
    if (stage().currentFrame() != screen) stage().gotoAndPlay(screen);
    ticks(forTicks);
  }
  // Presses and releases a named element (a dotted path from the stage), as a finger would.
  // False when it is not there now.
  bool touch(const std::string& path) {
    auto el = stage().find(path);
    if (!el) return false;
    const Rect b = el->stageBounds();
    const Point p = b.empty() ? el->worldMatrix().apply(Point{}) : b.centre();
    rt_->pointerDownOn(*el, p);
    rt_->pointerUpOn(*el, p);
    return true;
  }
  // What the library's loading reported, then what the runtime met.
  std::vector<std::string> problems() const {
    std::vector<std::string> all = loadProblems_;
    all.insert(all.end(), rt_->problems().begin(), rt_->problems().end());
    return all;
  }

 private:
  SvgArtShapes shapes_;
  std::vector<std::string> loadProblems_;
  Library library_;
  SilentSound sound_;
  Trace trace_;
  Settings settings_;
  Random random_;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<SimAdClient> ads_;
  std::unique_ptr<Links> links_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<StageAccess> access_;
};

}  // namespace rg::test
