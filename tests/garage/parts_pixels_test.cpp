// Pixels where pixels are the point: the exhaust's smoke shows and fades, a door opens on its
// hinge side onto the cabin, beacons flash in their two colours, a searchlight's beam appears.
// The real app over the shipped assets, drawn by the offscreen renderer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "desktop/app.h"
#include "engine/silent_sound.h"
#include "platform/art/art_shapes.h"
#include "platform/render/offscreen_renderer.h"
#include "tests/support/garage_steps.h"

namespace rg::test {
namespace {

constexpr int kW = 1024, kH = 768;
// Holds for both axes, since shot() fits the 2048 by 1536 stage into 1024 by 768: stage point
// (600, 400) lands on pixel (300, 200).
constexpr double kScale = kW / 2048.0;  // pixels per stage unit

struct Rgb {
  int r, g, b;
};
Rgb rgbAt(const Image& img, int x, int y) {
  const std::uint32_t p = img.at(x, y);
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}

// Pixels of a stage rectangle that pass the test.
int count(const Image& img, const Rect& stage, const std::function<bool(Rgb)>& test) {
  int n = 0;
  // Clamped to the image, so a rectangle that sticks out counts only its visible part: stage x
  // from -100 to 3000 becomes pixels 0 to 1023. One wholly outside gives 0.
  const int x0 = std::max(0, int(stage.x0 * kScale)), x1 = std::min(kW, int(stage.x1 * kScale));
  const int y0 = std::max(0, int(stage.y0 * kScale)), y1 = std::min(kH, int(stage.y1 * kScale));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += test(rgbAt(img, x, y));
  }
  return n;
}

// The limit is on the sum of the channels: grey 66 passes with 198, grey 67 fails with 201.
bool dark(Rgb c) {
  return c.r + c.g + c.b < 200;
}
bool red(Rgb c) {
  return c.r > 200 && c.g < 140 && c.b < 140;
}
// The gap between blue and red matters only once red is above 140: blue 205 with red 150 differs
// by 55 and is rejected as too pale.
bool blue(Rgb c) {
  return c.b > 200 && c.r < 160 && c.g < 210 && c.b - c.r > 60;
}

class PartsPixels : public ::testing::Test {
 protected:
  PartsPixels() : shapes_(RG_ASSETS_DIR), app_(options(), sound_, &shapes_, trace_, diagnostics_) {}
  static void TearDownTestSuite() { gpu_.reset(); }
  void SetUp() override {
    // Created by the first test and shared by the suite until TearDownTestSuite drops it, while
    // each test gets its own app. If it isn't ok, the fatal assertion below keeps the test body
    // from running.
    if (!gpu_) gpu_ = std::make_unique<OffscreenRenderer>(RG_ASSETS_DIR);
    ASSERT_TRUE(gpu_->ok()) << gpu_->error();
    app_.launch();
    toTheGarage([this](const std::string& path) { down(path); }, [this](int n) { ticks(n); });
    ticks(steps::kFirstParkedAndIntroduced);
  }
  static App::Options options() {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    return o;
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) app_.tick();
  }
  std::shared_ptr<DisplayObject> el(const std::string& path) {
    return app_.runtime().root()->find(path);
  }
  void down(const std::string& path) {
    auto e = el(path);
    // A missing element fails the test but returns only from this helper; the caller carries on.
    ASSERT_TRUE(e) << path;
    app_.runtime().pointerDownOn(*e, {});
  }
  void up(const std::string& path) {
    auto e = el(path);
    ASSERT_TRUE(e) << path;
    app_.runtime().pointerUpOn(*e, {});
  }
  void show(int vehicle) {
    down("samochody.btn0" + std::to_string(vehicle));
    ticks(steps::kSwitchVehicle + 60);
  }
  Image shot() {
    Image img;
    std::string error;
    // Draws the current state without ticking, so two shots in a row show the same moment. EXPECT
    // is used because ASSERT can't return from a function that yields a value.
    EXPECT_TRUE(gpu_->render(*app_.runtime().root(), 2048, 1536, kW, kH, img, error)) << error;
    return img;
  }
  Rect bounds(const std::string& path) { return el(path)->visibleStageBounds(); }

  SilentSound sound_;
  Trace trace_;
  std::ostringstream diagnostics_;
  SvgArtShapes shapes_;
  // Declared last because members are built in this order and the app is handed the ones above; it
  // is also destroyed before them.
  App app_;
  static std::unique_ptr<OffscreenRenderer> gpu_;
};
std::unique_ptr<OffscreenRenderer> PartsPixels::gpu_;

const std::string kBody = "samochody.calosc.samochod.";

TEST_F(PartsPixels, ThickSmokeShowsAboveTheStackWhileHeldAndFadesAway) {
  show(3);
  const std::string smoke = kBody + "dym";
  const Point exhaust = el(smoke)->worldMatrix().apply(Point{130, 268});
  // the smoke rises up and back from the top of the stack
  const Rect above{exhaust.x - 260, exhaust.y - 330, exhaust.x + 60, exhaust.y - 10};
  auto renderer = el(smoke + ".renderer");
  ASSERT_TRUE(renderer);
  // Pixels that the smoke darkens clearly, against the same frame drawn without it; `depth` is
  // how much it darkens them, on average.
  double depth = 0;
  // `with` must be shot at the current tick, because the comparison frame is drawn now; a tick in
  // between would count other movement as smoke. Each call overwrites `depth`.
  auto smokePixels = [&](const Image& with) {
    renderer->setAlpha(0);
    const Image without = shot();
    renderer->setAlpha(1);
    int n = 0;
    double sum = 0;
    const int x0 = int(above.x0 * kScale), x1 = int(above.x1 * kScale);
    for (int y = int(above.y0 * kScale); y < int(above.y1 * kScale); ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb a = rgbAt(with, x, y), b = rgbAt(without, x, y);
        const int d = (b.r + b.g + b.b) - (a.r + a.g + a.b);
        // A drop from 765 to 660 counts, one from 765 to 690 doesn't: the sum must fall by more
        // than 90, or 30 a channel on average.
        if (d <= 90) continue;
        ++n;
        sum += d;
      }
    }
    depth = n ? sum / n : 0;
    return n;
  };
  const int thin = smokePixels(shot());
  down(smoke + ".btn");
  ticks(120);
  const Image held = shot();
  const int thick = smokePixels(held);
  // Copied here because the next smokePixels call replaces `depth`.
  const double thickDepth = depth;
  EXPECT_GT(thick, 400) << "thick smoke shows";
  // The ratio is the stricter demand once the thin smoke covers more than 75 pixels; below that
  // the 400 above decides.
  EXPECT_GT(thick, 4 * thin + 100) << "thick smoke is darker and more than the thin";
  EXPECT_GT(count(held, above, dark), 100) << "some of it nearly black";
  up(smoke + ".btn");
  ticks(60);
  EXPECT_GT(smokePixels(shot()), thick / 2) << "what is out lives on, spreading";
  EXPECT_LT(depth, thickDepth) << "and fading";
  ticks(300);
  // A tenth rather than zero, because the thin smoke runs again after the release.
  EXPECT_LT(smokePixels(shot()), thick / 10) << "gone once its lives are over";
}

TEST_F(PartsPixels, ADoorOpensOnItsHingeSideOntoTheCabin) {
  const std::string door = kBody + "drzwi_przednie_prawe";
  // Taken before the press: both sample areas and the later width check refer to the closed door.
  const Rect closed = bounds(door);
  const double w = closed.x1 - closed.x0;
  // the door's back half (away from its hinge at the front) and its front strip, below the glass
  const Rect back{closed.x0 + 0.1 * w, closed.y0 + 0.45 * (closed.y1 - closed.y0),
                  closed.x0 + 0.5 * w, closed.y1 - 40};
  const Rect hinge{closed.x1 - 0.12 * w, back.y0, closed.x1 - 10, back.y1};
  const Image before = shot();
  down(kBody + "btndrzwipraweprzod");
  ticks(60);
  const Image open = shot();
  // Stage area times the scale squared gives pixels: 400 by 200 units are 20000 pixels, so closed
  // allows under 2000 dark ones and open needs over 6666.
  const int backArea = int((back.x1 - back.x0) * (back.y1 - back.y0) * kScale * kScale);
  EXPECT_LT(count(before, back, dark), backArea / 10) << "closed: the white door";
  EXPECT_GT(count(open, back, dark), backArea / 3) << "open: the dark cabin where it was";
  const Rect now = bounds(door);
  EXPECT_NEAR(now.x1, closed.x1, 12) << "its hinge side stays";
  EXPECT_LT(now.x1 - now.x0, 0.5 * w) << "it turns, narrowing towards the hinge";
  auto white = [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; };
  const int hingeArea = int((hinge.x1 - hinge.x0) * (hinge.y1 - hinge.y0) * kScale * kScale);
  EXPECT_GT(count(open, hinge, white), hingeArea / 3) << "the door itself at its hinge";
}

TEST_F(PartsPixels, BeaconsFlashInTheirTwoColours) {
  struct Case {
    int vehicle;
    const char* button;
    std::function<bool(Rgb)> second;
  };
  auto amber = [](Rgb c) { return c.r > 220 && c.g > 120 && c.g < 200 && c.b < 110; };
  for (const Case& c :
       {Case{1, "btnkoguty", blue}, Case{2, "btnkoguty", amber}, Case{3, "koguty.btn1", blue}}) {
    SCOPED_TRACE("vehicle " + std::to_string(c.vehicle));
    // SetUp already leaves vehicle 1 parked.
    if (c.vehicle != 1) show(c.vehicle);
    const Rect lamps = bounds(kBody + "koguty");
    // The margin takes in the glow around the lamps, not just the lamps.
    const Rect around{lamps.x0 - 150, lamps.y0 - 150, lamps.x1 + 150, lamps.y1 + 100};
    const Image off = shot();
    down(kBody + c.button);
    int reds = 0, seconds = 0, darkFrames = 0;
    // Baseline from the unlit frame, so red or the second colour already in the picture doesn't
    // pass for a flash: with 1000 red pixels before, a frame needs over 1400.
    const int redOff = count(off, around, red), secondOff = count(off, around, c.second);
    for (int i = 0; i < 34; ++i) {
      const Image img = shot();
      const bool r = count(img, around, red) > redOff + 400;
      const bool s = count(img, around, c.second) > secondOff + 400;
      // A frame can count for both colours, but is dark only when neither lamp shows.
      reds += r, seconds += s, darkFrames += !r && !s;
      ticks(1);
    }
    EXPECT_GT(reds, 3) << "the red lamp lights the air round it";
    EXPECT_GT(seconds, 3) << "and so does the other";
    EXPECT_GT(darkFrames, 3) << "in flashes";
    // Vehicles 1 and 2 press the same button again; vehicle 3 has a separate one.
    down(kBody + (c.vehicle == 3 ? "koguty.btn2" : c.button));
  }
}

// Pixels of the stage rectangle that are clearly brighter in `lit` than in `dark`.
int brighter(const Image& lit, const Image& unlit, const Rect& stage) {
  int n = 0;
  for (int y = std::max(0, int(stage.y0 * kScale)); y < std::min(kH, int(stage.y1 * kScale)); ++y) {
    for (int x = std::max(0, int(stage.x0 * kScale)); x < std::min(kW, int(stage.x1 * kScale));
         ++x) {
      const Rgb a = rgbAt(lit, x, y), b = rgbAt(unlit, x, y);
      // The difference is signed, so pixels that darken add nothing. Fourteen more on each channel
      // makes 42 and counts; thirteen makes 39 and doesn't.
      n += (a.r + a.g + a.b) - (b.r + b.g + b.b) > 40;
    }
  }
  return n;
}

TEST_F(PartsPixels, ASearchlightsBeamAppearsAheadOfIt) {
  const Rect lamp = bounds(kBody + "szperacze");
  // Starts 40 units past the lamp, so the lamp's own change isn't taken for the beam; `behind`
  // mirrors it on the other side.
  const Rect ahead{lamp.x1 + 40, lamp.y0 - 60, lamp.x1 + 500, lamp.y1 + 60};
  const Rect behind{lamp.x0 - 500, lamp.y0 - 60, lamp.x0 - 40, lamp.y1 + 60};
  const Image off = shot();
  down(kBody + "btnszperacze");
  ticks(10);
  const Image on = shot();
  EXPECT_GT(brighter(on, off, ahead), 2000) << "a beam lights what is ahead";
  EXPECT_LT(brighter(on, off, behind), 50) << "and nothing behind";
  down(kBody + "btnszperacze");
  ticks(10);
  // Compared with the same unlit frame as before, so leftover light would show.
  EXPECT_LT(brighter(shot(), off, ahead), 50) << "and goes with the switch";
}

}  // namespace
}  // namespace rg::test
