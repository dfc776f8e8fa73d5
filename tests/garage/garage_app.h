#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/app.h"
#include "tests/engine/fixture.h"
#include "tests/support/garage_steps.h"

namespace rg::test {

// The real app in the garage, headless, with a trace to read. Sounds have the lengths given;
// every other file (the voice lines among them) is missing, so it plays silently and ends at
// the next tick: the guide is silent again one tick after each line.
class GarageApp {
 public:
  explicit GarageApp(std::vector<std::pair<std::string, double>> lengths = {},
                     const std::string& assetsDir = RG_ASSETS_DIR)
      : app_(options(assetsDir), sound_, &shapes_, trace_, diagnostics_) {
    for (const auto& [file, seconds] : lengths) sound_.lengths[file] = seconds;
    app_.launch();
    toTheGarage([this](const std::string& path) { down(path); }, [this](int n) { ticks(n); });
  }

  static App::Options options(const std::string& assetsDir = RG_ASSETS_DIR) {
    App::Options o;
    o.assetsDir = assetsDir;
    return o;
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) app_.tick();
  }
  std::uint64_t now() { return app_.runtime().now(); }

  // Shows the vehicle parked, its title line asked for long ago.
  void show(int vehicle) {
    ticks(300);
    if (vehicle != 1) {
      down("samochody.btn0" + std::to_string(vehicle));
      ticks(steps::kSwitchVehicle);
    }
    ticks(300);
  }
  // The vehicle shown drives off and in again.
  void driveOffAndIn() {
    down("samochody.btn0" + std::to_string(frame("samochody.calosc")));
    ticks(steps::kSwitchVehicle + 60);
  }

  std::shared_ptr<DisplayObject> el(const std::string& path) {
    return app_.runtime().root()->find(path);
  }
  std::shared_ptr<Clip> clip(const std::string& path) {
    auto e = el(path);
    return e && e->asClip() ? std::static_pointer_cast<Clip>(e) : nullptr;
  }
  int frame(const std::string& path) {
    auto c = clip(path);
    return c ? c->currentFrame() : 0;
  }
  bool playing(const std::string& path) {
    auto c = clip(path);
    return c && c->isPlaying();
  }

  // Touches aimed at an element, as the driver's `down PATH`; false when it is not there.
  bool down(const std::string& path) {
    auto e = el(path);
    if (!e) return false;
    app_.runtime().pointerDownOn(*e, centre(*e));
    return true;
  }
  bool up(const std::string& path) {
    auto e = el(path);
    if (!e) return false;
    app_.runtime().pointerUpOn(*e, centre(*e));
    return true;
  }
  // A touch going up at a point of the stage, wherever it lands.
  void upAt(Point p) { app_.runtime().pointerUp(p); }

  // Trace lines since the last call.
  std::string take() {
    std::string s = out_.str();
    out_.str("");
    seen_ += s;
    return s;
  }
  // The ticks at which the trace so far (taken or not) shows an event starting with `what`.
  std::vector<std::uint64_t> when(const std::string& what) {
    take();
    std::vector<std::uint64_t> at;
    std::istringstream lines(seen_);
    for (std::string line; std::getline(lines, line);) {
      const auto space = line.find(' ');
      if (space == std::string::npos || line.compare(space + 1, what.size(), what) != 0) continue;
      at.push_back(std::stoull(line.substr(0, space)));
    }
    return at;
  }
  // Forgets the trace so far.
  void forget() {
    take();
    seen_.clear();
  }
  // The tick of the latest event starting with `what`, or 0.
  std::uint64_t last(const std::string& what) {
    auto at = when(what);
    return at.empty() ? 0 : at.back();
  }

  Runtime& runtime() { return app_.runtime(); }
  // What the app said about its assets, one "assets: ..." line each.
  std::string diagnostics() const { return diagnostics_.str(); }

 private:
  static Point centre(const DisplayObject& e) {
    const Rect b = e.visibleStageBounds();
    return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2};
  }

  std::ostringstream out_, diagnostics_;
  std::string seen_;
  Trace trace_{&out_};
  HalfSquares shapes_;
  FakeSound sound_;
  App app_;
};

}  // namespace rg::test
