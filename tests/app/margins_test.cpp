// Every screen on a wide and a tall output, over the real assets: the margins beside the stage
// show the screen's own scene going on (its backdrop's bleed, scenery passing the edges), never
// black and never the backdrop mirrored with its sun or its door twice; and what shows there
// takes no touch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/letterbox.h"
#include "platform/render/offscreen_renderer.h"
#include "tests/app/real_app.h"

namespace rg::test {
namespace {

constexpr double kStageW = 2048, kStageH = 1536;

struct Rgb {
  int r, g, b;
};
Rgb rgbAt(const Image& img, int x, int y) {
  const std::uint32_t p = img.at(x, y);
  return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
}
int distance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A stage point's pixel in an output fitted by `box`.
Rgb seenAt(const Image& img, const Letterbox& box, Point stage) {
  const Point px = box.stageToPixels().apply(stage);
  return rgbAt(img, int(px.x), int(px.y));
}

struct Screen {
  const char* name;
  const char* script;  // from the app's start, the screen at rest
  // A point of a focal drawing of the backdrop near an edge (the menu's sun, the garage's door and
  // tool board), which a mirror along that edge would show again in the margin; {} for none.
  Point focal;
};

const std::string kMenu = "tap btnstart\nwait 1.7s\n";
const std::string kGarage = kMenu + "tap btnvehs\nwait 7s\n";
const std::string kBoard = kMenu + "tap btnpuzzle\nwait 1\ntap puzlasrednie.thumb04\nwait 2s\n";

TEST(Margins, EveryScreenGoesOnIntoItsMarginsAndTheyTakeNoTouch) {
  const std::string scripts[] = {
      "wait 1s\n",
      kMenu + "wait 3s\n",
      kGarage,
      kGarage,
      kGarage + "tap samochody.btn02\nwait 7s\n",
      kGarage + "tap samochody.btn03\nwait 7s\n",
      kMenu + "tap btnpuzzle\nwait 1s\n",
      kBoard,
      kBoard + "tap puzlasrednie.btnback\nwait 30\n",
      kBoard + "ad ready\ntap puzlasrednie.btnback\nwait 30\n",
      "tap btnstart\nwait 2s\ntap btncol\nwait 1s\n",
      "tap btnstart\nwait 2s\ntap btncol\nwait 1s\ntap 345 415\nwait 1s\n",
      "tap btn_moreappsikona\ntap btnback\nwait 2s\n",
      "tap btn_moreappsikona\nwait 2s\n",
      "tap fullvesrionbutton\nwait 2s\n",
      "tap btn_moreappsikona\nwait 60\ntap moreapps.btn03\nwait 30\n",
  };
  const Screen screens[] = {
      {"menu, starting", scripts[0].c_str(), {200, 360}},
      {"menu", scripts[1].c_str(), {200, 360}},
      {"garage, its door", scripts[2].c_str(), {380, 190}},
      {"garage, its tool board", scripts[3].c_str(), {1600, 300}},
      {"garage with the lifeguard", scripts[4].c_str(), {380, 190}},
      {"garage with the fire engine", scripts[5].c_str(), {380, 190}},
      {"puzzle picker", scripts[6].c_str(), {}},
      {"puzzle board", scripts[7].c_str(), {}},
      {"puzzle break", scripts[8].c_str(), {}},
      {"puzzle break's ad", scripts[9].c_str(), {}},
      {"coloring picker", scripts[10].c_str(), {}},
      {"coloring page", scripts[11].c_str(), {}},
      {"break", scripts[12].c_str(), {}},
      {"more apps", scripts[13].c_str(), {}},
      {"full version", scripts[14].c_str(), {}},
      {"parental gate", scripts[15].c_str(), {}},
  };
  OffscreenRenderer gpu{std::string(RG_ASSETS_DIR)};
  ASSERT_TRUE(gpu.ok()) << gpu.error();
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    RealApp app;
    ASSERT_EQ(app.run(s.script), 0) << app.err.str();
    const DisplayObject& root = *app.rt().root();

    // Every drawing that covers the stage brings its bleed: nothing is mirrored.
    for (const MarginPart& p : marginParts(root, kStageW, kStageH)) {
      EXPECT_FALSE(p.mirrored) << "mirrored: " << p.element->name << " of "
                               << (p.element->parent() ? p.element->parent()->name : "-");
    }

    for (const auto& [w, h] : {std::pair{2048, 1024}, std::pair{1024, 2048}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      Image img;
      std::string error;
      ASSERT_TRUE(gpu.render(root, kStageW, kStageH, w, h, img, error)) << error;
      const Letterbox box = Letterbox::fit(kStageW, kStageH, w, h);
      // Not black: the darkest screens (the breaks' night, the dimming of the gate and the ad)
      // are far from it.
      int black = 0, seen = 0;
      for (const auto& m : box.margins(w, h)) {
        for (int y = m.pixels.y; y < m.pixels.y + m.pixels.h; y += 7) {
          for (int x = m.pixels.x; x < m.pixels.x + m.pixels.w; x += 7) {
            const Rgb c = rgbAt(img, x, y);
            ++seen;
            black += c.r + c.g + c.b < 40;
          }
        }
      }
      EXPECT_GT(seen, 1000);
      EXPECT_EQ(black, 0) << "of " << seen << " margin pixels";
      // The focal drawing is not repeated where a mirror along its edge would show it.
      if (w > h && (s.focal.x != 0 || s.focal.y != 0)) {
        const bool nearLeft = s.focal.x < kStageW / 2;
        const Point mirrored{nearLeft ? -s.focal.x : 2 * kStageW - s.focal.x, s.focal.y};
        EXPECT_GT(distance(seenAt(img, box, s.focal), seenAt(img, box, mirrored)), 90)
            << "the margin repeats the drawing at " << s.focal.x << ", " << s.focal.y;
      }
    }

    // What shows in the margins takes no touch: whatever is drawn there (the menu's houses and
    // bushes, a vehicle driving in), a finger there reaches the stage alone.
    std::string hits, want;
    for (const double y : {40.0, 400.0, 768.0, 1100.0, 1500.0}) {
      for (const double x : {-600.0, -200.0, -1.0, 2049.0, 2300.0, 2640.0}) {
        hits += "hit " + std::to_string(x) + " " + std::to_string(y) + "\n";
      }
    }
    for (const double x : {40.0, 1024.0, 2000.0}) {
      for (const double y : {-1600.0, -300.0, -1.0, 1537.0, 1900.0, 3200.0}) {
        hits += "hit " + std::to_string(x) + " " + std::to_string(y) + "\n";
      }
    }
    app.out.str("");
    ASSERT_EQ(app.run(hits), 0) << app.err.str();
    std::string line;
    for (std::istringstream in(app.out.str()); std::getline(in, line);) {
      EXPECT_EQ(line.substr(line.rfind(' ') + 1), "-") << line;
    }
  }
}

}  // namespace
}  // namespace rg::test
