// The coloring book in the real app, over the shipped drawings: the picker and its buttons, the
// back button's two steps, the palette, painting by drawn shape, a page opened again, myPicture.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "coloring/coloring_page.h"
#include "coloring/my_picture.h"
#include "coloring/palette.h"
#include "coloring_app.h"

namespace rg::testing {
namespace {

struct LivePage {
  const char* button;
  int frame;
  const char* page;
};
constexpr LivePage kLive[] = {{"btn1", 2, "kolorowanka_ambulance"},
                              {"btn3", 4, "kolorowanka_firetruck"},
                              {"btn8", 9, "kolorowanka_helicopter"}};

bool painted(const DisplayObject& e) {
  return !e.color().identity();
}

TEST(ColoringBook, TheShippedDrawingsLoadCleanly) {
  ColoringApp a;
  EXPECT_EQ(a.diagnostics.str(), "");
}

// Each live button opens its page; back returns to the picker only, and the next back leaves
// the coloring book through the break.
TEST(ColoringBook, EachPageOpensAndBackTakesTwoSteps) {
  for (const LivePage& live : kLive) {
    SCOPED_TRACE(live.button);
    ColoringApp a;
    a.toColoringBook();
    ASSERT_EQ(a.screenFrame(), 4);
    a.tap(std::string("kolorowanki.") + live.button);
    EXPECT_EQ(a.book()->currentFrame(), live.frame);
    EXPECT_FALSE(a.book()->isPlaying());
    ASSERT_TRUE(a.page());
    EXPECT_EQ(a.page()->symbol()->name, live.page);
    a.wait(30);
    EXPECT_EQ(a.book()->currentFrame(), live.frame);  // it rests on its page

    a.pressBack();
    EXPECT_EQ(a.screenFrame(), 4);
    EXPECT_EQ(a.book()->currentFrame(), 1);
    EXPECT_FALSE(a.page());
    a.wait(10);
    a.pressBack();
    EXPECT_EQ(a.screenFrame(), 7);
  }
}

// The picker shows nine cards; the six without a handler do nothing, and the back button still
// leaves the screen after them.
TEST(ColoringBook, TheSixOtherButtonsDoNothing) {
  ColoringApp a;
  a.toColoringBook();
  for (const char* inert : {"btn2", "btn4", "btn5", "btn6", "btn7", "btn9"}) {
    SCOPED_TRACE(inert);
    auto button = a.book()->child(inert);
    ASSERT_TRUE(button);
    const Point at = button->stageBounds().centre();
    EXPECT_EQ(a.rt().targetAt(at), button.get());  // the touch reaches it
    a.tapAt(at);
    a.wait(5);
    EXPECT_EQ(a.book()->currentFrame(), 1);
  }
  EXPECT_EQ(a.trace.str().find(" tint "), std::string::npos);
  a.pressBack();
  EXPECT_EQ(a.screenFrame(), 7);
}

// Twenty swatches of `Colours` in one row, on top of the page, each tinted with its colour and
// carrying its index; black is chosen and marked.
TEST(ColoringBook, ThePaletteStandsInItsRow) {
  ColoringApp a;
  a.toColoringBook();
  a.tap("kolorowanki.btn1");
  const auto& kids = a.page()->children();
  ASSERT_GE(kids.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const auto& s = kids[kids.size() - 20 + std::size_t(i)];
    ASSERT_EQ(s->symbol()->name, "Colours");
    EXPECT_EQ(s->x(), 150 + 88 * i);
    EXPECT_EQ(s->y(), 1438);
    const ColorTransform t = ColorTransform::tint(kPalette[std::size_t(i)]);
    EXPECT_EQ(s->color().rm, 0);
    EXPECT_EQ(s->color().ro, t.ro);
    EXPECT_EQ(s->color().go, t.go);
    EXPECT_EQ(s->color().bo, t.bo);
    ASSERT_TRUE(s->asClip()->behaviour<Swatch>());
    EXPECT_EQ(s->asClip()->behaviour<Swatch>()->index, i);
    // Every swatch lies on the stage, clear of the back button.
    const Rect b = s->stageBounds();
    EXPECT_GT(b.x0, 195);
    EXPECT_LT(b.x1, 2048);
    EXPECT_EQ(a.rt().targetAt(ColoringApp::swatch(i)), s.get());
  }
  EXPECT_EQ(a.page()->child("wybor")->x(), 150);
}

// Every region of every page can be touched on its own and takes the colour there; a touch
// inside its box but off its drawn shape leaves it alone.
TEST(ColoringBook, EveryRegionFillsByItsDrawnShape) {
  for (const LivePage& live : kLive) {
    SCOPED_TRACE(live.button);
    ColoringApp a;
    a.toColoringBook();
    a.tap(std::string("kolorowanki.") + live.button);
    a.tapAt(ColoringApp::swatch(10));  // red
    const ColorTransform red = ColorTransform::tint(0xFF0000);
    const auto regions = a.regions();
    ASSERT_GE(regions.size(), 40u);
    int offShape = 0;
    for (const auto& r : regions) {
      SCOPED_TRACE(r->name);
      const auto p = onlyPointOf(a, *r);
      ASSERT_TRUE(p) << "no point touches only this region";
      a.tapAt(*p);
      EXPECT_EQ(r->color().ro, red.ro);
      EXPECT_EQ(r->color().rm, 0);
      for (const auto& other : regions) {
        if (other != r) {
          EXPECT_FALSE(painted(*other)) << other->name;
        }
      }
      r->setColor(ColorTransform{});
      // A corner of its box that its shape does not cover, where only the holder lies.
      const Rect b = r->stageBounds();
      for (Point q : {Point{b.x0 + 2, b.y0 + 2}, Point{b.x1 - 2, b.y0 + 2},
                      Point{b.x0 + 2, b.y1 - 2}, Point{b.x1 - 2, b.y1 - 2}}) {
        if (r->hitTestPoint(q) || a.rt().targetAt(q) != a.holder()) continue;
        a.tapAt(q);
        EXPECT_FALSE(painted(*r)) << q.x << "," << q.y;
        ++offShape;
        for (const auto& other : regions) other->setColor(ColorTransform{});
        break;
      }
    }
    EXPECT_GT(offShape, 10);  // the corners of round and slanted regions
  }
}

// A page opened again is made anew: uncoloured, black chosen, the palette fresh.
TEST(ColoringBook, APageOpenedAgainIsUncoloured) {
  ColoringApp a;
  a.toColoringBook();
  a.tap("kolorowanki.btn1");
  a.tapAt(ColoringApp::swatch(14));
  for (const auto& r : a.regions()) {
    if (auto p = onlyPointOf(a, *r)) a.tapAt(*p);
  }
  for (const auto& r : a.regions()) EXPECT_TRUE(painted(*r)) << r->name;
  const DisplayObject* before = a.page();
  a.pressBack();
  a.tap("kolorowanki.btn1");
  ASSERT_TRUE(a.page());
  EXPECT_NE(a.page(), before);
  for (const auto& r : a.regions()) EXPECT_FALSE(painted(*r)) << r->name;
  EXPECT_EQ(a.page()->behaviour<ColoringPage>()->currentColor(), 0);
  EXPECT_EQ(a.page()->child("wybor")->x(), 150);
  int swatches = 0;
  for (const auto& c : a.page()->children())
    swatches += c->symbol() && c->symbol()->name == "Colours";
  EXPECT_EQ(swatches, 20);
}

// The trace shows each colour chosen and each region painted.
TEST(ColoringBook, TheTraceShowsColoursAndRegions) {
  ColoringApp a;
  a.toColoringBook();
  a.tap("kolorowanki.btn1");
  const auto sun = a.holder()->find("slonce");
  ASSERT_TRUE(sun);
  const Point p = *onlyPointOf(a, *sun);
  a.tapAt(p);
  a.tapAt(ColoringApp::swatch(6));
  a.tapAt(p);
  const std::string t = a.trace.str();
  const auto black = t.find("tint kolorowanki.kolorowanka.holder.slonce #000000");
  const auto yellow = t.find("colour 6 #F7C004");
  const auto again = t.find("tint kolorowanki.kolorowanka.holder.slonce #F7C004");
  ASSERT_NE(black, std::string::npos) << t;
  ASSERT_NE(yellow, std::string::npos) << t;
  ASSERT_NE(again, std::string::npos) << t;
  EXPECT_LT(black, yellow);
  EXPECT_LT(yellow, again);
}

// myPicture shows one of its frames 2, 3 and 4, drawn from the seeded random source.
TEST(ColoringBook, MyPictureShowsOneOfThreeBySeed) {
  auto shown = [](std::uint64_t seed) {
    ColoringApp a(seed);
    a.toColoringBook();
    Clip* pic = Services::clipOf(a.book(), "myPicture").get();
    EXPECT_TRUE(pic);
    if (!pic) return 0;
    const int frame = pic->currentFrame();
    EXPECT_FALSE(pic->isPlaying());
    a.wait(20);
    EXPECT_EQ(pic->currentFrame(), frame);  // it rests there
    return frame;
  };
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    const int frame = shown(seed);
    EXPECT_GE(frame, 2);
    EXPECT_LE(frame, 4);
    seen.insert(frame);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(shown(5), shown(5));  // the same seed, the same picture
}

TEST(RandomRange, EachWholeNumberOfTheRangeEquallyLikely) {
  Random random(7);
  std::map<int, int> count;
  const int n = 30000;
  for (int i = 0; i < n; ++i) ++count[randomRange(random, 2, 4)];
  ASSERT_EQ(count.size(), 3u);
  for (int v = 2; v <= 4; ++v) EXPECT_NEAR(count[v], n / 3, n / 30) << v;
  EXPECT_EQ(randomRange(random, 5, 5), 5);
}

}  // namespace
}  // namespace rg::testing
