// The one signal of change: setters mark the element and its holders, and nothing else does.
#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas.h"
#include "engine/particle_renderer.h"
#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

constexpr const char* kLib = R"({"symbols": {
  "stage": {"children": [
    {"name": "box", "symbol": "box", "x": 10},
    {"name": "other", "svg": "art/other.svg", "x": 300},
    {"name": "label", "symbol": "label"}]},
  "box": {"frames": 4, "children": [
    {"name": "dot", "svg": "art/dot.svg"},
    {"name": "slide", "svg": "art/slide.svg", "frames": [1, 3],
     "keys": [{"frame": 1, "x": 0, "tween": true}, {"frame": 2, "x": 50}, {"frame": 3, "x": 50}]},
    {"name": "late", "svg": "art/late.svg", "frames": [4, 4]}]},
  "label": {"text": {"width": 100, "height": 20}}
}})";

struct Tree {
  Tree() : w(kLib) {
    w.rt->setRoot("stage");
    stage = w.rt->root();
    box = std::static_pointer_cast<Clip>(stage->child("box"));
    dot = box->child("dot");
    other = stage->child("other");
    label = std::static_pointer_cast<TextField>(stage->child("label"));
  }
  World w;
  Clip* stage = nullptr;
  std::shared_ptr<Clip> box;
  std::shared_ptr<DisplayObject> dot, other;
  std::shared_ptr<TextField> label;
};

// Every change of what is drawn raises the stage's serial; setting what is already there, or a
// frame that changes nothing drawn, does not.
TEST(ChangeSerial, GrowsWithEverythingDrawnAndOnlyThen) {
  Tree t;
  ASSERT_TRUE(t.w.problems.empty());
  struct Case {
    const char* what;
    std::function<void()> change;
    bool marks;
  };
  const Case cases[] = {
      {"x", [&] { t.dot->setX(t.dot->x() + 0.5); }, true},
      {"the same x", [&] { t.dot->setX(t.dot->x()); }, false},
      {"y", [&] { t.dot->setY(-1); }, true},
      {"scale", [&] { t.dot->setScaleX(2); }, true},
      {"both scales", [&] { t.dot->setScale(3); }, true},
      {"the same scales", [&] { t.dot->setScale(3); }, false},
      {"turn", [&] { t.dot->setRotation(10); }, true},
      {"the same place at once", [&] { t.dot->setTransform(t.dot->x(), -1, 3, 3, 10); }, false},
      {"alpha", [&] { t.dot->setAlpha(0.5); }, true},
      {"brightness through a tween's setter", [&] { t.dot->set(Prop::Brightness, 0.7); }, true},
      {"a tint", [&] { t.dot->setColor(ColorTransform::tint(0xff0000)); }, true},
      {"the same tint", [&] { t.dot->setColor(ColorTransform::tint(0xff0000)); }, false},
      {"words", [&] { t.label->setText("fail"); }, true},
      {"the same words", [&] { t.label->setText("fail"); }, false},
      {"a mask", [&] { t.box->setMask(t.other); }, true},
      {"the same mask", [&] { t.box->setMask(t.other); }, false},
      {"drawn as a mask", [&] { t.other->setIsMask(true); }, true},
      {"no mask", [&] { t.box->setMask(nullptr); }, true},
      {"to the top", [&] { t.stage->toTop(t.box.get()); }, true},
      {"to the top again", [&] { t.stage->toTop(t.box.get()); }, false},
      {"to the bottom", [&] { t.stage->toBottom(t.box.get()); }, true},
      {"a child removed", [&] { t.stage->removeChild(t.label.get()); }, true},
      {"a child added", [&] { t.stage->addChild(t.label); }, true},
      {"a frame that moves a keyframed child", [&] { t.box->gotoAndStop(2); }, true},
      {"a frame that holds it where it was", [&] { t.box->gotoAndStop(3); }, false},
      {"a frame that places a child", [&] { t.box->gotoAndStop(4); }, true},
      {"name and touch flags: not drawn",
       [&] {
         t.dot->name = "renamed";
         t.dot->mouseEnabled = false;
       },
       false},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = t.stage->changeSerial();
    c.change();
    if (c.marks) {
      EXPECT_GT(t.stage->changeSerial(), before) << c.what;
    } else {
      EXPECT_EQ(t.stage->changeSerial(), before) << c.what;
    }
  }
}

// What each serial covers: an element's own place, its look, and what lies inside it.
TEST(ChangeSerial, EachSerialCoversItsOwnShare) {
  Tree t;
  auto serials = [](const DisplayObject& d) {
    return std::vector<std::uint64_t>{d.placeSerial(), d.ownSerial(), d.contentSerial(),
                                      d.changeSerial()};
  };
  const auto box = serials(*t.box), dot = serials(*t.dot), other = serials(*t.other);
  // The box moves: its place and own serial, not what lies inside it in its units.
  t.box->setX(40);
  EXPECT_GT(t.box->placeSerial(), box[0]);
  EXPECT_GT(t.box->ownSerial(), box[1]);
  EXPECT_EQ(t.box->contentSerial(), box[2]);
  EXPECT_EQ(serials(*t.dot), dot) << "a holder's move is not its children's own";
  // A child fades: its look, and what lies inside the box, not the box's own place or look.
  const auto moved = serials(*t.box);
  t.dot->setAlpha(0.3);
  EXPECT_EQ(t.dot->placeSerial(), dot[0]);
  EXPECT_GT(t.dot->ownSerial(), dot[1]);
  EXPECT_GT(t.box->contentSerial(), moved[2]);
  EXPECT_EQ(t.box->placeSerial(), moved[0]);
  EXPECT_EQ(t.box->ownSerial(), moved[1]);
  EXPECT_EQ(serials(*t.other), other) << "a sibling is untouched";
  // Every mark is larger than any serial of the tree before it.
  const std::uint64_t top = t.stage->changeSerial();
  t.other->setY(5);
  EXPECT_EQ(t.other->placeSerial(), top + 1);
  EXPECT_EQ(t.stage->changeSerial(), top + 1);
}

// An element that arrives from another tree, where serials counted apart, outgrows its new tree
// and its own serials: what shows it now cannot be taken for anything the tree showed before.
TEST(ChangeSerial, AnElementFromAnotherTreeOutgrowsItsNewTree) {
  for (const bool aheadOfItsTree : {false, true}) {
    Tree a, b;
    // One tree's serials run far ahead of the other's.
    for (int i = 0; i < 50; ++i) (aheadOfItsTree ? b : a).dot->setX(i);
    auto moved = b.box;
    const std::uint64_t aTop = a.stage->changeSerial(), bTop = b.stage->changeSerial();
    const std::uint64_t mine = moved->changeSerial();
    a.stage->addChild(moved);
    EXPECT_GT(moved->placeSerial(), std::max(aTop, mine)) << aheadOfItsTree;
    EXPECT_EQ(a.stage->changeSerial(), moved->placeSerial());
    EXPECT_GT(b.stage->changeSerial(), bTop) << "the tree it left changed too";
    // Everything inside it is seen anew through its place.
    EXPECT_GT(moved->child("dot")->ownSerial(), 0u);
    EXPECT_GT(moved->placeSerial(), moved->child("dot")->ownSerial());
  }
  // A change while it is away from every tree still outgrows what it had, and arriving it
  // outgrows the tree it comes to.
  Tree a, b;
  auto moved = b.other;
  b.stage->removeChild(moved.get());
  const std::uint64_t away = moved->changeSerial();
  moved->setAlpha(0.5);
  EXPECT_GT(moved->ownSerial(), away);
  const std::uint64_t aBefore = a.stage->changeSerial(), own = moved->ownSerial();
  a.stage->addChild(moved);
  EXPECT_GT(moved->placeSerial(), std::max(aBefore, own));
  EXPECT_EQ(a.stage->changeSerial(), moved->placeSerial());
}

// A drag moves the element through its setters.
TEST(ChangeSerial, ADragMarksWhatItMoves) {
  Tree t;
  t.w.rt->pointerDownOn(*t.other, {310, 10});
  t.w.rt->startDrag(*t.other);
  const std::uint64_t before = t.other->placeSerial();
  t.w.rt->pointerMove({320, 15});
  EXPECT_GT(t.other->placeSerial(), before);
  EXPECT_DOUBLE_EQ(t.other->x(), 310);
}

// A leaf of a class of its own marks what it draws through contentChanged.
class Dots : public DisplayObject {
 public:
  Dots() : DisplayObject(Kind::Other, nullptr) {}
  void add(Sprite s) {
    dots_.push_back(s);
    contentChanged();
  }

 private:
  std::vector<Sprite> dots_;
};

TEST(ChangeSerial, ALeafOfItsOwnMarksItsContent) {
  Tree t;
  auto dots = std::make_shared<Dots>();
  t.box->addChild(dots);
  const std::uint64_t own = dots->ownSerial(), place = dots->placeSerial(),
                      stage = t.stage->changeSerial();
  dots->add({});
  EXPECT_GT(dots->ownSerial(), own);
  EXPECT_EQ(dots->placeSerial(), place);
  EXPECT_GT(t.stage->changeSerial(), stage);
}

// Particles mark the renderer that draws them in every frame that any is born, moves or dies,
// and only then; stopping an emitter with particles alive marks it at once.
TEST(ChangeSerial, ParticlesMarkTheirRendererWhileAnyLives) {
  Tree t;
  Random random;
  EmitterSettings settings;
  settings.lifetimeFrom = settings.lifetimeTo = 0.1;
  settings.velocity = {{0, -10}, 5, 0, 0, 6.3};
  settings.image = "dot";
  settings.actions = {Age{}, Move{}};
  t.box->stop();  // nothing else moves
  auto smoke = std::make_shared<ParticleEmitter>(settings, random);
  auto renderer = ParticleRenderer::make(*t.w.rt, Rect{-300, -300, 600, 600});
  renderer->add(smoke);
  t.stage->addChild(smoke);
  t.stage->addChild(renderer);
  smoke->start();
  std::uint64_t last = t.stage->changeSerial();
  auto frame = [&] {
    t.w.ticks(1);
    const bool marked = t.stage->changeSerial() != last;
    last = t.stage->changeSerial();
    return marked;
  };
  EXPECT_FALSE(frame()) << "an emitter at rest draws nothing";
  smoke->setCounter(Counter::steady(60));
  for (int i = 0; i < 10; ++i) {
    const std::uint64_t own = renderer->ownSerial();
    EXPECT_TRUE(frame()) << "frame " << i;
    EXPECT_GT(renderer->ownSerial(), own);
  }
  smoke->setCounter(Counter::none());
  int frames = 0;
  while (smoke->alive() > 0 && frames < 60) frame(), ++frames;
  EXPECT_FALSE(frame()) << "the last one died: nothing more to draw";
  EXPECT_FALSE(frame());
  smoke->setCounter(Counter::steady(60));
  frame();
  ASSERT_GT(smoke->alive(), 0u);
  smoke->stop();
  EXPECT_NE(t.stage->changeSerial(), last);
}

}  // namespace
}  // namespace rg::test
