// The real window on a real (virtual) X display of 800 x 600, started by with_xvfb.py.
#include <gtest/gtest.h>

#include "platform/video/sdl_window.h"
#include "platform/video/window_fit.h"

namespace rg {
namespace {

TEST(FitWindow, KeepsTheAspectAndTheWholeWindowOnTheScreen) {
  struct Case {
    int w, h;
    WindowRect usable;
    int left, top, right, bottom;
    WindowRect expected;
  } cases[] = {
      {640, 480, {0, 0, 800, 600}, 0, 0, 0, 0, {80, 60, 640, 480}},     // fits: as asked
      {2048, 1536, {0, 0, 800, 600}, 0, 0, 0, 0, {0, 0, 800, 600}},     // too big: shrunk
      {3000, 1000, {0, 0, 800, 600}, 0, 0, 0, 0, {0, 167, 800, 266}},   // wide
      {1000, 3000, {0, 0, 800, 600}, 0, 0, 0, 0, {300, 0, 200, 600}},   // tall
      {1024, 768, {0, 32, 1024, 736}, 0, 0, 0, 0, {21, 32, 981, 736}},  // under a panel
      // With a window manager's frame, window and frame together fit.
      {2048, 1536, {100, 0, 1920, 1080}, 2, 30, 2, 2, {361, 30, 1397, 1048}},
  };
  for (const auto& c : cases) {
    const WindowRect r = fitWindow(c.w, c.h, c.usable, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
  }
}

class OnDisplay : public ::testing::Test {
 protected:
  std::unique_ptr<SdlWindow> open(int w, int h) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.vsync = false;
    auto window =
        std::make_unique<SdlWindow>(std::make_shared<SvgStore>(RG_ASSETS_DIR), o, WindowInput{});
    EXPECT_TRUE(window->ok()) << window->error();
    return window;
  }
  static void expectOnScreen(SdlWindow& window, int w, int h) {
    int x = 0, y = 0, ww = 0, wh = 0;
    SDL_GetWindowPosition(window.sdlWindow(), &x, &y);
    SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
    EXPECT_EQ(ww, w);
    EXPECT_EQ(wh, h);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + ww, 800);
    EXPECT_LE(y + wh, 600);
  }
};

TEST_F(OnDisplay, AWindowLargerThanTheDisplayIsFittedToIt) {
  auto window = open(2048, 1536);
  ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  expectOnScreen(*window, 800, 600);
  // Out of full screen again, it is fitted again.
  window->setFullscreen(true);
  window->setFullscreen(false);
  window->pumpEvents();
  expectOnScreen(*window, 800, 600);
}

TEST_F(OnDisplay, AWindowThatFitsKeepsItsSize) {
  auto window = open(640, 480);
  expectOnScreen(*window, 640, 480);
  auto wide = open(1600, 400);
  expectOnScreen(*wide, 800, 200);
}

// On a real X display, hiding the window sends the app to the background and showing it brings
// it back (the events as the X server sends them; the rule itself: WindowEvents in
// rg_render_tests).
TEST_F(OnDisplay, HidingTheWindowSendsTheAppToTheBackground) {
  std::string log;
  WindowInput input;
  input.deactivate = [&log] { log += "D"; };
  input.activate = [&log] { log += "A"; };
  WindowOptions o;
  o.vsync = false;
  SdlWindow window(std::make_shared<SvgStore>(RG_ASSETS_DIR), o, input);
  ASSERT_TRUE(window.ok()) << window.error();
  window.pumpEvents();
  EXPECT_EQ(log, "");
  SDL_HideWindow(window.sdlWindow());
  SDL_Delay(100);
  window.pumpEvents();
  EXPECT_EQ(log, "D");
  SDL_ShowWindow(window.sdlWindow());
  SDL_Delay(100);
  window.pumpEvents();
  EXPECT_EQ(log, "DA");
}

}  // namespace
}  // namespace rg
