#include <gtest/gtest.h>

#include <cmath>

#include "render_fixture.h"

namespace rg::testing {
namespace {

const Rgb kSquare{0xd0, 0x20, 0x20};
const Rgb kWhite{255, 255, 255};

bool isRed(Rgb c) {
  return c.r > 150 && c.g < 80 && c.b < 80;
}
bool isGreen(Rgb c) {
  return c.g > 120 && c.r < 80 && c.b < 100;
}

class Colours : public RenderTest {};

// Each square gets one colour transform; its centre must show the colour the transform promises,
// over a grey stage so that black and white are both told apart from it.
TEST_F(Colours, TransformsGiveTheirColour) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_colours");
  gpu_->stageColor = 0x808080;
  auto mix = [](Rgb a, Rgb b, double t) {
    return Rgb{int(std::lround(a.r * t + b.r * (1 - t))), int(std::lround(a.g * t + b.g * (1 - t))),
               int(std::lround(a.b * t + b.b * (1 - t)))};
  };
  const Rgb grey{0x80, 0x80, 0x80};
  ColorTransform lower;
  lower.ro = -100;
  struct Case {
    const char* name;
    ColorTransform ct;
    double alpha;
    Rgb expected;
  } cases[] = {
      {"c0", {}, 1, kSquare},
      {"c1", ColorTransform::tint(0x3366cc), 1, {0x33, 0x66, 0xcc}},
      {"c2", ColorTransform::brightness(0), 1, {0, 0, 0}},
      {"c3", ColorTransform::brightness(2), 1, kWhite},
      {"c4", ColorTransform::brightness(0.5), 1, {0x68, 0x10, 0x10}},
      {"c5", ColorTransform::brightness(1.5), 1, {232, 144, 144}},
      {"c6", {}, 0.5, mix(kSquare, grey, 0.5)},
      {"c7", ColorTransform::tint(0x3366cc), 0.5, mix({0x33, 0x66, 0xcc}, grey, 0.5)},
      {"c8", lower, 1, {0xd0 - 100, 0x20, 0x20}},
  };
  for (const auto& c : cases) {
    auto e = s.at(c.name);
    e->setColor(c.ct);
    e->setAlpha(c.alpha);
  }
  // Transforms of holders reach their children: brightness 0.5 on the clip, alpha 0.5 inside.
  s.at("nest")->setColor(ColorTransform::brightness(0.5));
  s.at("nest")->children()[0]->setAlpha(0.5);

  const Image img = shot(s);
  for (const auto& c : cases) {
    const int x = int(s.at(c.name)->x());
    EXPECT_PRED3(near, rgbAt(img, x, 100), c.expected, 3) << c.name;
  }
  EXPECT_PRED3(near, rgbAt(img, 1450, 100), mix({0x68, 0x10, 0x10}, grey, 0.5), 3);
  // A tint keeps the drawing's alpha: around the square the stage shows, not the tint.
  for (const char* name : {"c1", "c2", "c3"}) {
    const int x = int(s.at(name)->x());
    EXPECT_EQ(rgbAt(img, x, 100 - 52), grey) << name;
    EXPECT_EQ(rgbAt(img, x + 52, 100), grey) << name;
  }
}

TEST_F(Colours, InvisibleElementsDrawNothing) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_colours");
  s.at("c0")->setAlpha(0);
  s.at("c1")->setScaleX(0);
  s.at("nest")->setAlpha(0);
  const Image img = shot(s);
  EXPECT_EQ(rgbAt(img, 100, 100), kWhite);
  EXPECT_EQ(rgbAt(img, 250, 100), kWhite);
  EXPECT_EQ(rgbAt(img, 1450, 100), kWhite);
  EXPECT_EQ(rgbAt(img, 400, 100), kSquare);
}

class Masks : public RenderTest {};

// A piece shows the shared picture through its shape: the part under the shape, nothing else,
// and never the shape's own black paint.
TEST_F(Masks, PieceShowsOnlyItsPartOfThePicture) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_mask");
  for (const char* p : {"p1", "p2"}) {
    auto shape = s.at(std::string(p) + ".shape");
    shape->setIsMask(true);
    s.at(std::string(p) + ".obrazekpuzzla")->setMask(shape);
  }
  const Image img = shot(s);
  // The whole picture, unmasked, for reference.
  EXPECT_PRED3(near, rgbAt(img, 100 + 100, 100 + 75), (Rgb{255, 0, 0}), 2);
  EXPECT_PRED3(near, rgbAt(img, 100 + 300, 100 + 75), (Rgb{0, 255, 0}), 2);

  struct Case {
    Point local;  // in the picture's own units
    Rgb expected;
  } cases[] = {
      {{100, 75}, {255, 0, 0}},   // the piece's body, over the red quarter
      {{190, 85}, {255, 0, 0}},   // its knob
      {{203, 85}, {0, 255, 0}},   // the knob's tip reaches into the green quarter
      {{300, 75}, kWhite},        // green in the picture, but outside the piece
      {{100, 200}, kWhite},       // blue in the picture, outside the piece
      {{10, 10}, kWhite},         // the shape's margin
      {{172, 124}, {255, 0, 0}},  // inside the body's lower right corner
  };
  for (const char* p : {"p1", "p2"}) {
    const Affine m = s.at(p)->worldMatrix();
    for (const auto& c : cases) {
      const Point at = m.apply(c.local);
      EXPECT_PRED3(near, rgbAt(img, int(at.x), int(at.y)), c.expected, 4)
          << p << " at " << c.local.x << "," << c.local.y;
    }
  }
  // The whole picture and p1 are shown at one scale and share one texture; p2 is larger.
  EXPECT_EQ(gpu_->renderer()->textures().count("art/photo.svg"), 2u);
}

// Masked content of several drawings, and a masked element inside another masked element.
TEST_F(Masks, ManyDrawingsAndNestedMasksAreCutToo) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_mask");
  auto mask = [&](const std::string& piece) {
    auto shape = s.at(piece + ".shape");
    shape->setIsMask(true);
    s.at(piece + ".obrazekpuzzla")->setMask(shape);
  };
  mask("p1");
  mask("p2");
  // p1 shows the picture and two markers: one on the piece, one beside it.
  for (double x : {100.0, 300.0}) {
    auto m = s.rt.make("marker");
    m->setX(x);
    m->setY(75);
    s.at("p1.obrazekpuzzla")->addChild(m);
  }
  // p2 goes into a holder whose own mask, a square, covers only the piece's left part.
  auto p2 = s.at("p2");
  p2->setRotation(0);
  p2->setScale(1);
  p2->setX(0);
  p2->setY(0);
  auto outer = s.rt.make("empty");
  outer->setX(1300);
  outer->setY(600);
  s.rt.root()->addChild(outer);
  outer->addChild(p2);
  auto window = s.rt.make("square");  // 100 x 100 around its centre
  window->setX(1300 + 50);
  window->setY(600 + 75);
  window->setIsMask(true);
  s.rt.root()->addChild(window);
  outer->setMask(window);

  const Image img = shot(s);
  EXPECT_PRED3(near, rgbAt(img, 800 + 100, 100 + 75), (Rgb{0x20, 0xb0, 0x40}), 4);  // marker
  EXPECT_PRED3(near, rgbAt(img, 800 + 60, 100 + 75), (Rgb{255, 0, 0}), 4);          // picture
  EXPECT_EQ(rgbAt(img, 800 + 300, 100 + 75), kWhite);  // the marker off the piece is cut
  EXPECT_PRED3(near, rgbAt(img, 1300 + 60, 600 + 75), (Rgb{255, 0, 0}), 4);  // both masks cover
  EXPECT_EQ(rgbAt(img, 1300 + 140, 600 + 75), kWhite);  // the piece, outside the square
  EXPECT_EQ(rgbAt(img, 1300 + 10, 600 + 75), kWhite);   // the square, outside the piece
}

TEST_F(Masks, AGoneMaskLeavesTheElementWhole) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_mask");
  {
    auto shape = s.rt.make("piece_shape");
    shape->setIsMask(true);
    s.at("p1.obrazekpuzzla")->setMask(shape);
  }
  const Image img = shot(s);
  EXPECT_PRED3(near, rgbAt(img, 800 + 300, 100 + 75), (Rgb{0, 255, 0}), 2);
}

class Transforms : public RenderTest {};

// The marker at the end of the hand: spinner (rotated 45) > hand (rotated 30, half size) > tip
// at 300 along the hand. Worked out by hand: 150 units from the spinner at 75 degrees.
TEST_F(Transforms, NestedRotatedClipLandsWhereTheMathSays) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_nested");
  const double rad = 75 * M_PI / 180;
  const Point tip{1000 + 150 * std::cos(rad), 700 + 150 * std::sin(rad)};
  struct Case {
    int w, h;
    double scale, ox, oy;
  } cases[] = {
      {2048, 1536, 1, 0, 0},
      {1024, 768, 0.5, 0, 0},
      {1600, 900, 900.0 / 1536, (1600 - 2048 * 900.0 / 1536) / 2, 0},     // pillarboxed
      {1000, 1000, 1000.0 / 2048, 0, (1000 - 1536 * 1000.0 / 2048) / 2},  // letterboxed
  };
  for (const auto& c : cases) {
    const Image img = shot(s, c.w, c.h);
    const Blob b = blob(img, isGreen);
    const double side = 20 * c.scale;  // the 40 unit marker at half size
    EXPECT_NEAR(b.x, c.ox + tip.x * c.scale, 0.5) << c.w << "x" << c.h;
    EXPECT_NEAR(b.y, c.oy + tip.y * c.scale, 0.5) << c.w << "x" << c.h;
    EXPECT_NEAR(b.count, side * side, side * 4 + 4) << c.w << "x" << c.h;
    // Halfway along the arm, which points the same way.
    const Point mid{1000 + 75 * std::cos(rad), 700 + 75 * std::sin(rad)};
    EXPECT_PRED3(near, rgbAt(img, int(c.ox + mid.x * c.scale), int(c.oy + mid.y * c.scale)),
                 (Rgb{0x60, 0x60, 0x60}), 24)
        << c.w << "x" << c.h;
    // The bars stay black.
    if (c.ox >= 1) {
      EXPECT_EQ(rgbAt(img, 0, c.h / 2), (Rgb{0, 0, 0}));
    }
    if (c.oy >= 1) {
      EXPECT_EQ(rgbAt(img, c.w / 2, 0), (Rgb{0, 0, 0}));
    }
  }
}

TEST_F(Transforms, ContentOffTheStageIsCutAtItsEdge) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_colours");
  s.at("c0")->setX(-10);  // straddles the left edge
  const Image img = shot(s, 1600, 900);
  const int left = int(std::lround((1600 - 2048 * 900.0 / 1536) / 2));
  EXPECT_EQ(rgbAt(img, left - 2, 60), (Rgb{0, 0, 0}));
  EXPECT_PRED3(near, rgbAt(img, left + 2, 60), kSquare, 3);
}

TEST_F(Transforms, KeyframesMoveTheDrawingFrameByFrame) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_anim");
  int ticks = 0;
  // x runs from 0 on frame 1 to 1000 on frame 11, then the clip wraps to frame 1.
  for (const auto& [until, x] : std::vector<std::pair<int, double>>{
           {0, 0}, {1, 100}, {5, 500}, {10, 1000}, {11, 0}, {14, 300}}) {
    for (; ticks < until; ++ticks) s.rt.tick();
    const Blob b = blob(shot(s), isRed);
    EXPECT_NEAR(b.x, 200 + x, 0.5) << "after " << until << " ticks";
    EXPECT_NEAR(b.y, 700, 0.5) << "after " << until << " ticks";
  }
}

class Text : public RenderTest {};

TEST_F(Text, FieldShowsItsTextInItsColourAndChangesWithIt) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("empty");
  auto field = s.rt.make("caption");
  ASSERT_TRUE(field);
  field->setX(100);
  field->setY(100);
  s.rt.root()->addChild(field);
  auto& text = static_cast<TextField&>(*field);

  auto ink = [](Rgb c) { return c.r < 100 && c.g < 110 && c.b < 120; };
  const Blob first = blob(shot(s), ink);
  EXPECT_GT(first.count, 500);
  // Centred in its 600 unit box.
  EXPECT_NEAR(first.x, 400, 30);
  EXPECT_GT(first.y, 100);
  EXPECT_LT(first.y, 220);

  text.setText("Hi");
  const Blob shorter = blob(shot(s), ink);
  EXPECT_GT(shorter.count, 50);
  EXPECT_LT(shorter.count, first.count / 3);
  EXPECT_NEAR(shorter.x, 400, 20);

  text.setText("");
  EXPECT_EQ(blob(shot(s), ink).count, 0);
  // Broken UTF-8 shows what it can rather than nothing or a crash.
  text.setText(
      "A\xff\xfe"
      "B");
  EXPECT_GT(blob(shot(s), ink).count, 50);
}

}  // namespace
}  // namespace rg::testing

namespace rg::testing {
namespace {

using Margins = RenderTest;

// A wide output shows the stage whole in its middle and its backdrop continued into the margins,
// mirrored along the stage's edges, laid on the stage's colour; nothing else of the stage is
// mirrored there, and without a backdrop covering the stage the margins stay black.
TEST_F(Margins, AWideOutputContinuesTheBackdropNotTheStagesContent) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("demo_stage");
  // 2048 x 1024: the stage at scale 2/3, 1365.33 pixels wide from x 341.33.
  const Image wide = shot(s, 2048, 1024);
  const double x0 = 341.33, x1 = 341.33 + 1365.33;
  for (const double d : {3.0, 40.0, 150.0, 300.0}) {
    for (const int y : {60, 300, 900}) {
      EXPECT_PRED3(near, rgbAt(wide, int(x0 - d), y), rgbAt(wide, int(x0 + d), y), 6)
          << "left, " << d << " from the edge, row " << y;
      EXPECT_PRED3(near, rgbAt(wide, int(x1 + d), y), rgbAt(wide, int(x1 - d), y), 6)
          << "right, " << d << " from the edge, row " << y;
    }
  }
  // The piece near the left edge is the stage's content: the margin shows the backdrop behind it.
  s.at("piece")->setX(5000);
  const Image without = shot(s, 2048, 1024);
  int differ = 0;
  for (int y = 0; y < 1024; y += 4) {
    for (int x = 0; x < 341; x += 4) differ += !near(rgbAt(wide, x, y), rgbAt(without, x, y), 2);
  }
  EXPECT_EQ(differ, 0) << "the margin shows the stage's piece";
  EXPECT_FALSE(near(rgbAt(wide, int(x0 + 60), 500), rgbAt(without, int(x0 + 60), 500), 2));
  // Faded, on the stage's colour as the stage is.
  s.rt.root()->children()[0]->setAlpha(0.5);
  const Image faded = shot(s, 2048, 1024);
  EXPECT_PRED3(near, rgbAt(faded, int(x0 - 40), 60), rgbAt(faded, int(x0 + 40), 60), 6);
  // Slid away, the backdrop covers the stage no longer: black margins.
  s.rt.root()->children()[0]->setAlpha(1);
  s.rt.root()->children()[0]->setX(300);
  const Image bare = shot(s, 2048, 1024);
  EXPECT_EQ(rgbAt(bare, 100, 500), (Rgb{0, 0, 0}));
  EXPECT_EQ(rgbAt(bare, 2000, 500), (Rgb{0, 0, 0}));
}

// A backdrop with a bleed shows its pieces in the margins, each beside its own edge, in place of
// the mirror; a clip that bleeds shows there as drawn, anything else off the stage not at all.
// What shows in a margin is out of reach: a touch there reaches the stage alone.
TEST_F(Margins, ABleedContinuesTheBackdropAndWhatBleedsShowsAsDrawn) {
  Scene s(RG_RENDER_DEMO_DIR);
  ASSERT_TRUE(s.problems.empty()) << s.problems[0];
  s.rt.setRoot("scene_bleed");
  const Rgb left{0x30, 0xa0, 0x50}, right{0xe0, 0x80, 0x20}, top{0x80, 0x40, 0xc0},
      bottom{0xc0, 0xc0, 0x20}, square{0xd0, 0x20, 0x20};
  // 2048 x 1024: the stage at scale 2/3 from x 341.33; the column it covers in part is the
  // margin's, so the pieces meet the stage's own art without a seam of the stage's colour.
  const Image wide = shot(s, 2048, 1024);
  for (const int y : {10, 300, 1013}) {
    for (const int x : {0, 100, 341}) EXPECT_EQ(rgbAt(wide, x, y), left) << x << ", " << y;
    for (const int x : {1706, 1900, 2047}) EXPECT_EQ(rgbAt(wide, x, y), right) << x << ", " << y;
  }
  EXPECT_EQ(rgbAt(wide, 241, 400), square) << "the clip that bleeds, at -150, 600 on the stage";
  EXPECT_EQ(rgbAt(wide, 241, 600), left) << "a square off the stage that does not bleed";
  // The near square, from 30 units past the left edge to 70 in: on the stage, never in the
  // margin.
  EXPECT_EQ(rgbAt(wide, 368, 200), square);
  EXPECT_EQ(rgbAt(wide, 328, 200), left);
  // 1024 x 2048: above and below.
  const Image tall = shot(s, 1024, 2048);
  for (const int x : {0, 500, 1023}) {
    EXPECT_EQ(rgbAt(tall, x, 10), top) << x;
    EXPECT_EQ(rgbAt(tall, x, 639), top) << x;  // the stage starts at 640
    EXPECT_EQ(rgbAt(tall, x, 1408), bottom) << x;
    EXPECT_EQ(rgbAt(tall, x, 2040), bottom) << x;
  }
  // Faded, the pieces fade with their drawing, on the stage's colour (white).
  s.at("sky")->setAlpha(0.5);
  const Rgb faded = rgbAt(shot(s, 2048, 1024), 100, 300);
  EXPECT_PRED3(near, faded, (Rgb{(0x30 + 255) / 2, (0xa0 + 255) / 2, (0x50 + 255) / 2}), 3);
  // Drawn in the margin, still out of reach: the square there takes no touch, the stage does.
  ASSERT_TRUE(s.at("passing")->hitTestPoint({-150, 600}, true));
  EXPECT_EQ(s.rt.targetAt({-150, 600}), s.rt.root());
  ASSERT_TRUE(s.at("near")->hitTestPoint({-0.5, 300}, true));
  EXPECT_EQ(s.rt.targetAt({-0.5, 300}), s.rt.root());
  EXPECT_EQ(s.rt.targetAt({0, 300}), s.at("near").get());
}

}  // namespace
}  // namespace rg::testing
