// A child's hands: thousands of random touches, drags, keys, trips to the background and ad
// events over every screen. The app must never crash, and its state must stay sound.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "desktop/app.h"
#include "platform/headless_sound.h"
#include "platform/pictures.h"

namespace rg {
namespace {

TEST(Monkey, RandomHandsNeverBreakTheApp) {
  HeadlessSound sound;
  Pictures pictures(RG_ASSETS_DIR);
  std::ostringstream trace, diagnostics;
  Trace tr(&trace);
  App::Options options;
  options.assetsDir = RG_ASSETS_DIR;
  App app(options, sound, pictures.shapes(), tr, diagnostics);
  app.launch();
  EXPECT_EQ(diagnostics.str(), "");  // the shipped assets load without a problem

  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> x(-40, 2090), y(-40, 1580);
  Runtime& rt = app.runtime();
  std::vector<int> screensSeen(8, 0);
  for (int step = 0; step < 6000; ++step) {
    const int what = int(rng() % 100);
    if (what < 40) {
      const Point p{x(rng), y(rng)};
      rt.pointerDown(p);
      rt.pointerUp(p);
    } else if (what < 50) {
      rt.pointerDown({x(rng), y(rng)});
      for (int i = 0; i < 5; ++i) {
        app.tick();
        rt.pointerMove({x(rng), y(rng)});
      }
      rt.pointerUp({x(rng), y(rng)});
    } else if (what < 53) {
      (rng() % 2 ? app.device().deactivate() : app.device().activate());
    } else if (what < 58) {
      switch (rng() % 4) {
        case 0:
          app.ads().finishLoad();
          break;
        case 1:
          app.ads().fail();
          break;
        case 2:
          app.ads().close();
          break;
        default:
          app.ads().leave();
          break;
      }
    } else if (what < 62) {
      if (auto back = rt.root()->find("btnback")) rt.pointerDownOn(*back, {});
    } else {
      const int n = int(rng() % 90) + 1;
      for (int i = 0; i < n; ++i) app.tick();
    }
    const int screen = rt.root()->currentFrame();
    ASSERT_GE(screen, 1);
    ASSERT_LE(screen, 7);
    ++screensSeen[std::size_t(screen)];
    int copies = 0;
    for (const auto& ch : rt.sound().playing()) copies += ch->path() == "sound/muzyka.mp3";
    // At most one copy of the music ever plays.
    ASSERT_LE(copies, 1) << "at step " << step;
    // Only the background may halt the frame clock: back in front, the app moves again.
    if (app.device().active()) {
      ASSERT_EQ(rt.clock().rate(), 60) << "at step " << step;
    }
    ASSERT_FALSE(app.device().exited());  // no key was pressed
  }
  // The hands got around: every screen was reached.
  for (int s = 1; s <= 7; ++s) EXPECT_GT(screensSeen[std::size_t(s)], 0) << "screen " << s;
}

}  // namespace
}  // namespace rg
