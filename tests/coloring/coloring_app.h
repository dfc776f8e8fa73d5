#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/app.h"
#include "platform/render/pictures.h"
#include "platform/sound/headless_sound.h"

namespace rg::testing {

// The real app over the shipped assets, headless, driven as the scenario driver does.
class ColoringApp {
 public:
  explicit ColoringApp(std::uint64_t seed = 1)
      : pictures_(RG_ASSETS_DIR),
        tr_(&trace),
        app_(options(seed), sound_, pictures_.shapes(), tr_, diagnostics) {
    app_.launch();
  }

  Runtime& rt() { return app_.runtime(); }
  void wait(int ticks) {
    for (int i = 0; i < ticks; ++i) app_.tick();
  }
  // A touch at a stage point, hit-tested like a finger: down and up in the same tick.
  void tapAt(Point p) {
    rt().pointerDown(p);
    rt().pointerUp(p);
  }
  void tap(const std::string& path) {
    auto e = rt().root()->find(path);
    ASSERT_TRUE(e) << path;
    tapAt(e->stageBounds().centre());
  }
  void pressBack() {
    auto back = rt().root()->find("btnback");
    ASSERT_TRUE(back);
    rt().pointerDownOn(*back, back->stageBounds().centre());
    rt().pointerUpOn(*back, back->stageBounds().centre());
  }
  int screenFrame() { return rt().root()->currentFrame(); }

  // From launch: Start, the menu's buttons come to life, the coloring book.
  void toColoringBook() {
    tap("btnstart");
    wait(120);
    tap("btncol");
    wait(2);
  }
  Clip* book() { return Services::clipOf(rt().root(), "kolorowanki").get(); }
  Clip* page() { return Services::clipOf(book(), "kolorowanka").get(); }
  DisplayObject* holder() { return page() ? page()->child("holder").get() : nullptr; }
  std::vector<std::shared_ptr<DisplayObject>> regions() {
    return holder() ? holder()->children() : std::vector<std::shared_ptr<DisplayObject>>{};
  }
  // The centre of a swatch, where a finger chooses its colour.
  static Point swatch(int i) { return {150 + 88.0 * i + 95, 1438 + 35}; }

  std::ostringstream trace, diagnostics;

 private:
  static App::Options options(std::uint64_t seed) {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    o.seed = seed;
    return o;
  }

  HeadlessSound sound_;
  Pictures pictures_;
  Trace tr_;
  App app_;
};

// A point inside `region` where a touch reaches the holder (off every line and control) and
// finds that region alone. None when there is none.
inline std::optional<Point> onlyPointOf(ColoringApp& a, const DisplayObject& region) {
  const Rect b = region.stageBounds();
  for (double y = b.y0 + 3; y < b.y1; y += 5) {
    for (double x = b.x0 + 3; x < b.x1; x += 5) {
      const Point p{x, y};
      if (!region.hitTestPoint(p) || a.rt().targetAt(p) != a.holder()) continue;
      bool alone = true;
      for (const auto& other : a.regions()) {
        if (other.get() != &region && other->hitTestPoint(p)) {
          alone = false;
          break;
        }
      }
      if (alone) return p;
    }
  }
  return std::nullopt;
}

}  // namespace rg::testing
