#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/sdl_window.h"
#include "render_fixture.h"

namespace rg::testing {
namespace {

TEST(Letterbox, FitsTheStageIntoAnyOutput) {
  struct Case {
    int w, h;
    double scale;
    SDL_Rect stage;
  } cases[] = {
      {2048, 1536, 1, {0, 0, 2048, 1536}},
      {1024, 768, 0.5, {0, 0, 1024, 768}},
      {1920, 1080, 1080.0 / 1536, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 800, 800.0 / 2048, {0, 100, 800, 600}},       // tall: bars above and below
      // Edges between pixels (x 341.33 and 1706.67): the pixels the stage covers only in part
      // are the margins', which continue the scene there; the stage's colour never shows in them.
      {2048, 1024, 1024.0 / 1536, {342, 0, 1364, 1024}},
      {1366, 1024, 1024.0 / 1536, {1, 0, 1364, 1024}},
      {0, 600, 1, {0, 0, 0, 0}},  // unusable: nothing to draw
  };
  for (const auto& c : cases) {
    const Letterbox l = Letterbox::fit(2048, 1536, c.w, c.h);
    EXPECT_DOUBLE_EQ(l.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(l.stage.x, c.stage.x) << c.w << "x" << c.h;
    EXPECT_EQ(l.stage.y, c.stage.y) << c.w << "x" << c.h;
    EXPECT_EQ(l.stage.w, c.stage.w) << c.w << "x" << c.h;
    EXPECT_EQ(l.stage.h, c.stage.h) << c.w << "x" << c.h;
    if (c.w > 0) {
      // Pixels back to stage units and forth agree.
      const Point p = l.toStage(l.stageToPixels().apply(Point{321, 654}));
      EXPECT_NEAR(p.x, 321, 1e-9);
      EXPECT_NEAR(p.y, 654, 1e-9);
    }
  }
}

// The margins beside the fitted stage, and the mirror along each edge that continues it.
TEST(Letterbox, MarginsLieBesideTheStageAndMirrorItsEdge) {
  struct Case {
    int w, h;
    std::vector<SDL_Rect> pixels;
    Point at, mirrored;  // a stage point near the first margin's edge, and where its mirror puts it
  } cases[] = {
      {1920, 1080, {{0, 0, 240, 1080}, {1680, 0, 240, 1080}}, {10, 700}, {-10, 700}},
      {1280, 600, {{0, 0, 240, 600}, {1040, 0, 240, 600}}, {10, 700}, {-10, 700}},
      {800, 800, {{0, 0, 800, 100}, {0, 700, 800, 100}}, {300, 20}, {300, -20}},
      {2048, 1024, {{0, 0, 342, 1024}, {1706, 0, 342, 1024}}, {10, 700}, {-10, 700}},
      {2048, 1536, {}, {}, {}},
  };
  for (const auto& c : cases) {
    const Letterbox l = Letterbox::fit(2048, 1536, c.w, c.h);
    const auto m = l.margins(c.w, c.h);
    ASSERT_EQ(m.size(), c.pixels.size()) << c.w << "x" << c.h;
    for (std::size_t i = 0; i < m.size(); ++i) {
      EXPECT_EQ(m[i].pixels.x, c.pixels[i].x) << c.w << "x" << c.h << " margin " << i;
      EXPECT_EQ(m[i].pixels.y, c.pixels[i].y) << c.w << "x" << c.h << " margin " << i;
      EXPECT_EQ(m[i].pixels.w, c.pixels[i].w) << c.w << "x" << c.h << " margin " << i;
      EXPECT_EQ(m[i].pixels.h, c.pixels[i].h) << c.w << "x" << c.h << " margin " << i;
    }
    if (m.empty()) continue;
    const Point p = m[0].mirror.apply(c.at);
    EXPECT_NEAR(p.x, c.mirrored.x, 1e-9);
    EXPECT_NEAR(p.y, c.mirrored.y, 1e-9);
    // The far margin mirrors the far edge: the stage's last unit goes just past it.
    const Point far = m[1].mirror.apply(Point{2047, 1535});
    EXPECT_NEAR(c.w > c.h * 4 / 3 ? far.x : far.y, c.w > c.h * 4 / 3 ? 2049 : 1537, 1e-9);
    // A wide output never shrinks the stage below what the same height shows at 4:3.
    const Letterbox four = Letterbox::fit(2048, 1536, std::min(c.w, c.h * 4 / 3), c.h);
    EXPECT_GE(l.scale, four.scale - 1e-12) << c.w << "x" << c.h;
  }
}

// What the window reported, one line per callback.
class WindowEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowInput in;
    // Points are rounded to whole stage units so that the log compares as text despite
    // floating-point error.
    auto pt = [this](const char* what) {
      return [this, what](Point p) {
        log.push_back(std::string(what) + " " + std::to_string(int(std::lround(p.x))) + "," +
                      std::to_string(int(std::lround(p.y))));
      };
    };
    in.down = pt("down");
    in.move = pt("move");
    in.up = pt("up");
    in.key = [this](Key k) {
      log.push_back(k == Key::Back   ? "back"
                    : k == Key::Menu ? "menu"
                    : k == Key::Home ? "home"
                                     : "?");
    };
    in.activate = [this] { log.push_back("activate"); };
    in.deactivate = [this] { log.push_back("deactivate"); };
    in.quit = [this] { log.push_back("quit"); };
    WindowOptions o;
    o.width = 800;  // the stage is 800 x 600 at y 100: scale 800 / 2048
    o.height = 800;
    o.vsync = false;
    window = std::make_unique<SdlWindow>(std::make_shared<SvgStore>(RG_RENDER_DEMO_DIR), o, in);
    // A fatal failure here keeps the test body from running, so tests may use the window
    // unchecked.
    ASSERT_TRUE(window->ok()) << window->error();
  }
  // The callbacks write to log, which is declared after window and would be destroyed before it;
  // resetting here ends the window while log still exists.
  void TearDown() override { window.reset(); }

  // Takes output pixels, so x 400, y 400 is stage (400 / 0.390625, (400 - 100) / 0.390625) =
  // 1024,768.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
    }
    window->handle(e);
  }
  // Touch positions are fractions of the window, not pixels: y 0.125 is pixel 100, the stage's top
  // edge.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    window->handle(e);
  }
  void key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    window->handle(e);
  }
  void win(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    window->handle(e);
  }
  void app(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    window->handle(e);
  }
  // Empties the log as it returns it, so a later call gives only what came after.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::unique_ptr<SdlWindow> window;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(WindowEvents, MouseIsOnePointerInStageUnits) {
  mouse(SDL_MOUSEMOTION, 400, 400);  // no button: a finger in the air moves nothing
  mouse(SDL_MOUSEBUTTONDOWN, 400, 400);
  mouse(SDL_MOUSEMOTION, 0, 100);
  mouse(SDL_MOUSEBUTTONUP, 800, 700);
  mouse(SDL_MOUSEBUTTONDOWN, 400, 400, 0, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEBUTTONUP, 400, 400);  // no button held
  EXPECT_EQ(take(), (Log{"down 1024,768", "move 0,0", "up 2048,1536"}));
}

TEST_F(WindowEvents, TouchesAreOnePointerAndMouseEventsMadeFromThemAreIgnored) {
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger
  finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
  finger(SDL_FINGERMOTION, 7, 0.25f, 0.125f);
  finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
  finger(SDL_FINGERUP, 7, 1.0f, 0.875f);
  EXPECT_EQ(take(), (Log{"down 1024,768", "move 512,0", "up 2048,1536"}));
}

TEST_F(WindowEvents, KeysMapToBackMenuAndHome) {
  // Seven keys give five lines: the letter and Return must report nothing.
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_MENU, SDLK_APPLICATION, SDLK_AC_HOME,
                        SDLK_a, SDLK_RETURN}) {
    key(k);
  }
  key(SDLK_ESCAPE, true);  // held down: repeats are not new presses
  EXPECT_EQ(take(), (Log{"back", "back", "menu", "menu", "home"}));
}

// F3 shows the frame-time readout and hides it again; the app is not told of the key.
TEST_F(WindowEvents, F3TogglesTheFrameReadout) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  EXPECT_FALSE(window->readout());
  key(SDLK_F3);
  EXPECT_TRUE(window->readout());
  // Frames are drawn with the readout on, so its drawing is exercised too.
  for (int i = 0; i < 3; ++i) window->present(*s.rt.root());
  key(SDLK_F3);
  EXPECT_FALSE(window->readout());
  EXPECT_EQ(take(), Log{});
}

TEST_F(WindowEvents, LeavingAndComingBackAreReportedOncePerChange) {
  // Focus loss and minimizing together give one line, as do restoring and regaining focus.
  win(SDL_WINDOWEVENT_FOCUS_LOST);
  win(SDL_WINDOWEVENT_MINIMIZED);
  win(SDL_WINDOWEVENT_RESTORED);
  win(SDL_WINDOWEVENT_FOCUS_GAINED);
  app(SDL_APP_WILLENTERBACKGROUND);
  app(SDL_APP_DIDENTERFOREGROUND);
  win(SDL_WINDOWEVENT_FOCUS_GAINED);
  app(SDL_QUIT);
  EXPECT_EQ(take(), (Log{"deactivate", "activate", "deactivate", "activate", "quit"}));
}

// Out of sight is the background: minimised or hidden. Another window taking the focus leaves the
// window in sight, and the app goes on.
TEST_F(WindowEvents, OnlyAWindowOutOfSightIsLeaving) {
  win(SDL_WINDOWEVENT_FOCUS_LOST);
  win(SDL_WINDOWEVENT_FOCUS_GAINED);
  win(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(take(), Log{});
  EXPECT_TRUE(window->active());
  win(SDL_WINDOWEVENT_HIDDEN);
  win(SDL_WINDOWEVENT_FOCUS_GAINED);  // focus alone does not bring it back
  EXPECT_FALSE(window->active());
  win(SDL_WINDOWEVENT_SHOWN);
  win(SDL_WINDOWEVENT_MINIMIZED);
  win(SDL_WINDOWEVENT_MAXIMIZED);
  EXPECT_EQ(take(), (Log{"deactivate", "activate", "deactivate", "activate"}));
}

TEST_F(WindowEvents, LeavingWhilePressedLetsGo) {
  mouse(SDL_MOUSEBUTTONDOWN, 400, 400);
  mouse(SDL_MOUSEMOTION, 0, 100);
  win(SDL_WINDOWEVENT_MINIMIZED);
  mouse(SDL_MOUSEBUTTONUP, 400, 400);  // already let go
  EXPECT_EQ(take(), (Log{"down 1024,768", "move 0,0", "up 0,0", "deactivate"}));
}

TEST_F(WindowEvents, PresentsFramesAndSurvivesALostDevice) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  window->present(*s.rt.root());
  EXPECT_GT(window->renderer()->stats().rasterizations, 0u);
  // One present draws the stage and its two margins (the window is 800 x 800).
  const auto perPresent = window->renderer()->stats().frames;
  EXPECT_EQ(perPresent, 3u);
  app(SDL_RENDER_DEVICE_RESET);
  window->present(*s.rt.root());
  EXPECT_EQ(window->renderer()->stats().frames, perPresent);  // a fresh renderer, caches rebuilt
  EXPECT_GT(window->renderer()->stats().rasterizations, 0u);
}

}  // namespace
}  // namespace rg::testing
