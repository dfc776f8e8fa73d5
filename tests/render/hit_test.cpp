#include <gtest/gtest.h>

#include "render_fixture.h"

namespace rg::testing {
namespace {

// Touches hit drawings where they are painted: through the ring's hole lies the pad below it,
// beside the ring's round edge lies nothing. "tilted" is the same ring stretched twice along its
// x and turned 90 degrees, so its x runs down the stage: stage (dx, dy) = local (dy / 2, -dx).
TEST(ShapeHits, FollowThePaintUnderAnyTransform) {
  Scene s(RG_RENDER_DEMO_DIR);
  s.rt.setRoot("scene_hit");
  const DisplayObject* root = s.rt.root();
  const DisplayObject* pad = s.at("pad").get();
  const DisplayObject* button = s.at("button").get();
  const DisplayObject* tilted = s.at("tilted").get();
  struct Case {
    Point p;
    const DisplayObject* target;
    const char* why;
  } cases[] = {
      {{500, 500}, pad, "the ring's hole"},
      {{500, 420}, button, "the ring's band"},
      {{415, 500}, button, "the band's left side"},
      {{410, 410}, root, "inside the ring's box, outside its circle"},
      {{1200, 660}, tilted, "local radius 80"},
      {{1280, 500}, tilted, "local radius 80, the other axis"},
      {{1200, 600}, root, "local radius 50: the hole"},
      {{1200, 690}, tilted, "local radius 95"},
      {{1310, 500}, root, "local radius 110: outside"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.rt.targetAt(c.p), c.target) << c.p.x << "," << c.p.y << ": " << c.why;
  }
}

}  // namespace
}  // namespace rg::testing
