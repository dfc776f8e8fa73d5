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

#include "app/names.h"
#include "desktop/wiring.h"
#include "engine/silent_sound.h"
#include "platform/art/art_shapes.h"

namespace rg::test {

class NameCheck {
 public:
  using Bind = std::function<void(Shell&, StageAccess&)>;

  explicit NameCheck(const Bind& bindArea = nullptr, const std::string& assetsDir = RG_ASSETS_DIR)
      : shapes_(assetsDir) {
    library_ = Library::load(assetsDir, &shapes_, loadProblems_);
    wiring_ =
        std::make_unique<Wiring>(Wiring::Parts{library_, sound_, &shapes_, trace_, assetsDir});
    wiring_->bindShell();
    if (bindArea) bindArea(wiring_->shell(), wiring_->stageAccess());
    wiring_->runtime().setRoot(names::shell::kMainStage);
  }

  Runtime& rt() { return wiring_->runtime(); }
  Clip& stage() { return *rt().root(); }
  SimAdClient& ads() { return wiring_->ads(); }
  Device& device() { return wiring_->device(); }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) {
      ads().tick();
      rt().tick();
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
    rt().pointerDownOn(*el, p);
    rt().pointerUpOn(*el, p);
    return true;
  }
  // What the library's loading reported, then what the runtime met.
  std::vector<std::string> problems() const {
    std::vector<std::string> all = loadProblems_;
    all.insert(all.end(), wiring_->runtime().problems().begin(),
               wiring_->runtime().problems().end());
    return all;
  }

 private:
  SvgArtShapes shapes_;
  std::vector<std::string> loadProblems_;
  Library library_;
  SilentSound sound_;
  Trace trace_;
  std::unique_ptr<Wiring> wiring_;
};

}  // namespace rg::test
