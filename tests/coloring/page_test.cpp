// The page logic over a small fixture: two overlapping squares `a` and `b`, a disc `c`, and a band
// `d` under the outline's one line at y = 600.
#include <gtest/gtest.h>

#include <sstream>

#include "coloring/coloring.h"
#include "coloring/coloring_page.h"
#include "desktop/wiring.h"
#include "engine/silent_sound.h"
#include "platform/art/art_shapes.h"

namespace rg::testing {
namespace {

class Page : public ::testing::Test {
 protected:
  Page()
      : shapes(RG_COLORING_FIXTURE_DIR),
        lib(Library::load(RG_COLORING_FIXTURE_DIR, &shapes, problems)),
        trace(&out),
        wiring({lib, sound, &shapes, trace, RG_COLORING_FIXTURE_DIR}),
        rt(wiring.runtime()) {
    bindColoring(wiring.shell(), wiring.stageAccess());
    rt.setRoot("fixture_stage");
  }

  DisplayObject& region(const char* name) {
    return *rt.root()->find("kolorowanka.holder." + std::string(name));
  }
  Clip& page() { return *rt.root()->find("kolorowanka")->asClip(); }
  void tapAt(Point p) {
    rt.pointerDown(p);
    rt.pointerUp(p);
  }
  static Point swatch(int i) { return {150 + 88.0 * i + 95, 1438 + 35}; }
  static bool isTint(const DisplayObject& e, unsigned rgb) {
    const ColorTransform t = ColorTransform::tint(rgb);
    const ColorTransform& c = e.color();
    return c.rm == 0 && c.gm == 0 && c.bm == 0 && c.am == 1 && c.ro == t.ro && c.go == t.go &&
           c.bo == t.bo && c.ao == 0;
  }

  std::vector<std::string> problems;
  SvgArtShapes shapes;
  Library lib;
  SilentSound sound;
  std::ostringstream out;
  Trace trace;
  Wiring wiring;
  Runtime& rt;
};

TEST_F(Page, FixtureLoads) {
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(Page, ARegionTouchedBeforeAColourIsChosenBecomesBlack) {
  tapAt({150, 150});
  EXPECT_TRUE(isTint(region("a"), 0x000000));
  EXPECT_TRUE(region("b").color().identity());
}

// Every region under the pointer takes the colour, bottom first, not only the uppermost.
TEST_F(Page, OverlappingRegionsAllTakeTheColour) {
  tapAt(swatch(15));
  tapAt({250, 250});
  EXPECT_TRUE(isTint(region("a"), 0x4451B9));
  EXPECT_TRUE(isTint(region("b"), 0x4451B9));
  EXPECT_TRUE(region("c").color().identity());
  const std::string t = out.str();
  EXPECT_LT(t.find("tint kolorowanka.holder.a #4451B9"),
            t.find("tint kolorowanka.holder.b #4451B9"));
}

// Found by the drawn shape: the disc's box corner is not the disc.
TEST_F(Page, TheDrawnShapeDecidesNotTheBox) {
  tapAt({612, 112});
  EXPECT_TRUE(region("c").color().identity());
  tapAt({700, 200});
  EXPECT_TRUE(isTint(region("c"), 0x000000));
}

// A second tint replaces the first: the region shows the new colour exactly.
TEST_F(Page, TintingAgainReplacesTheColour) {
  tapAt(swatch(10));
  tapAt({150, 150});
  tapAt(swatch(19));
  tapAt({150, 150});
  EXPECT_TRUE(isTint(region("a"), 0x77A72F));
}

struct Press {
  const char* what;
  Point down, up;
  bool chooses;  // the swatch's colour is chosen
  bool paints;   // region a takes a colour at the up point
};

// Clicks are whole: down and up on the same swatch, or on the drawing.
TEST_F(Page, OnlyWholeClicksChooseAndPaint) {
  const Press cases[] = {
      {"a click on a swatch", swatch(10), swatch(10), true, false},
      {"down on a swatch, up beside it on the tray",
       swatch(10),
       {swatch(10).x + 44, 1520},
       false,
       false},
      {"down on a swatch, up on the next one", swatch(10), swatch(11), false, false},
      {"down on the drawing, up off it", {150, 150}, {1000, 1000}, false, false},
      {"down on one region, up on another: still the drawing", {700, 200}, {150, 150}, false, true},
  };
  for (const Press& p : cases) {
    SCOPED_TRACE(p.what);
    rt.pointerDown(p.down);
    rt.pointerUp(p.up);
    EXPECT_EQ(page().behaviour<ColoringPage>()->currentColor(), p.chooses ? 10 : 0);
    EXPECT_EQ(region("a").color().identity(), !p.paints);
    region("a").setColor(ColorTransform{});
    region("c").setColor(ColorTransform{});
    tapAt(swatch(0));
  }
}

// A click on a line of the outline paints what lies under it; a press that went down off the
// drawing (on the paper, which is the page's too) and came up on a line paints nothing.
TEST_F(Page, AClickOnTheOutlinePaintsWhatLiesUnderIt) {
  EXPECT_EQ(rt.targetAt({500, 600}), &page());
  EXPECT_EQ(rt.targetAt({1000, 1000}), &page());
  rt.pointerDown({1000, 1000});
  rt.pointerUp({500, 600});
  EXPECT_TRUE(region("d").color().identity());
  tapAt({500, 600});
  EXPECT_TRUE(isTint(region("d"), 0x000000));
}

TEST_F(Page, TheChosenSwatchIsMarked) {
  tapAt(swatch(7));
  EXPECT_EQ(page().child("wybor")->x(), 150 + 88 * 7);
  EXPECT_EQ(page().child("wybor")->y(), 1438);
  EXPECT_NE(out.str().find("colour 7 #BC9204"), std::string::npos);
}

}  // namespace
}  // namespace rg::testing
