#include <gtest/gtest.h>

#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

// On the stage the piece's unnamed body covers 200-300 x 100-200, and the face, 100 lower inside
// the piece, covers 200-300 x 200-300. HalfSquares paints only x 200-250 of each; the touch points
// below rely on these numbers.
constexpr const char* kLib = R"({"symbols": {
  "board": {"children": [{"name": "piece", "symbol": "piece", "x": 200, "y": 100}]},
  "piece": {"children": [{"svg": "art/body.svg"}, {"name": "face", "symbol": "face", "y": 100}]},
  "face": {"svg": "art/face.svg"}
}})";

struct Fixture : ::testing::Test {
  World w{kLib};
  Clip* board = nullptr;
  DisplayObject* piece = nullptr;
  void SetUp() override {
    ASSERT_TRUE(w.problems.empty());
    w.rt->setRoot("board");
    board = w.rt->root();
    piece = board->child("piece").get();
  }
};

TEST_F(Fixture, HandlersRunInTheOrderAttachedAndOnlyOnce) {
  std::string log;
  Handler first([&](Event&) { log += "1"; });
  Handler second([&](Event&) { log += "2"; });
  EXPECT_TRUE(piece->on(EventType::PointerDown, first));
  EXPECT_TRUE(piece->on(EventType::PointerDown, second));
  EXPECT_FALSE(piece->on(EventType::PointerDown, first));  // already attached: nothing
  Handler copy = first;                                    // a copy is the same handler
  EXPECT_FALSE(piece->on(EventType::PointerDown, copy));
  w.rt->pointerDownOn(*piece, {});
  EXPECT_EQ(log, "12");
}

TEST_F(Fixture, AHandlerAttachedDuringDeliveryWaitsForTheNextEvent) {
  std::string log;
  Handler late([&](Event&) { log += "L"; });
  Handler early([&](Event&) {
    log += "E";
    piece->on(EventType::PointerDown, late);
  });
  piece->on(EventType::PointerDown, early);
  w.rt->pointerDownOn(*piece, {});
  EXPECT_EQ(log, "E");
  w.rt->pointerDownOn(*piece, {});
  EXPECT_EQ(log, "EEL");
}

TEST_F(Fixture, DetachingDuringDeliveryIsSafeAndSkipsTheDetached) {
  std::string log;
  Handler b([&](Event&) { log += "b"; });
  Handler a;
  // The lambda captures a by reference, so when it runs, a is the attached handler and off() can
  // find it. The first event logs a and drops b before its turn; the second finds neither.
  a = Handler([&](Event&) {
    log += "a";
    piece->off(EventType::PointerDown, a);
    piece->off(EventType::PointerDown, b);
  });
  piece->on(EventType::PointerDown, a);
  piece->on(EventType::PointerDown, b);
  w.rt->pointerDownOn(*piece, {});
  w.rt->pointerDownOn(*piece, {});
  EXPECT_EQ(log, "a");
}

TEST_F(Fixture, CaptureTargetAndBubblePhasesInOrder) {
  std::vector<std::string> log;
  auto rec = [&](const char* who) {
    // The handler outlives this call of rec, so it copies who; log stays a reference so that the
    // handlers write to one list.
    return Handler([&log, who](Event& e) {
      log.push_back(std::string(who) + ":" + std::to_string(int(e.phase)));
    });
  };
  board->on(EventType::PointerUp, rec("board-capture"), true);
  piece->on(EventType::PointerUp, rec("piece-capture"), true);
  board->on(EventType::PointerUp, rec("board"));
  DisplayObject* face = piece->child("face").get();
  face->on(EventType::PointerUp, rec("face"));
  // The face is the target. Capture handlers run from the root down (phase 0), then the face's own
  // (1), then plain handlers on the way up (2). The piece has only a capture handler, so it does
  // not appear a second time.
  w.rt->pointerUpOn(*face, {});
  EXPECT_EQ(log,
            (std::vector<std::string>{"board-capture:0", "piece-capture:0", "face:1", "board:2"}));
}

TEST_F(Fixture, ClickNeedsDownAndUpOnTheSameElement) {
  int clicks = 0;
  piece->on(EventType::Click, Handler([&](Event&) { ++clicks; }));
  w.rt->pointerDownOn(*piece, {});
  w.rt->pointerUpOn(*piece, {});
  EXPECT_EQ(clicks, 1);
  w.rt->pointerDownOn(*board, {});
  w.rt->pointerUpOn(*piece, {});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Fixture, TouchesHitTheDrawnShapeNotItsBox) {
  // Drawings are painted on the left half of their 100 x 100 box; the piece is at (200, 100).
  EXPECT_EQ(w.rt->targetAt({220, 150}), piece);  // an anonymous drawing's holder takes the touch
  EXPECT_EQ(w.rt->targetAt({220, 250}), piece->child("face").get());  // a named one takes it
  EXPECT_EQ(w.rt->targetAt({280, 150}), board);  // inside the box, outside the paint
  // The same point tested two ways: it lies 80 across the piece's 100 wide box, so the box test
  // passes, but beyond the painted 50, so the shape test fails.
  EXPECT_TRUE(piece->hitTestPoint({280, 150}, false));
  EXPECT_FALSE(piece->hitTestPoint({280, 150}, true));
}

TEST_F(Fixture, AGuardedHandlerDiesWithItsOwner) {
  int runs = 0;
  auto owner = std::make_shared<int>(0);
  Handler h([&](Event&) { ++runs; }, owner);
  piece->on(EventType::PointerDown, h);
  // The handler itself still exists and only its guard is gone. The event must not run it, and no
  // listener may be counted afterwards.
  owner.reset();
  w.rt->pointerDownOn(*piece, {});
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(piece->listenerCount(), 0u);
}

TEST_F(Fixture, DragFollowsThePointerKeepingItsOffset) {
  w.rt->pointerDown({210, 120});
  w.rt->startDrag(*piece);
  w.rt->pointerMove({310, 170});
  EXPECT_DOUBLE_EQ(piece->x(), 300);
  EXPECT_DOUBLE_EQ(piece->y(), 150);
  w.rt->stopDrag();
  w.rt->pointerMove({0, 0});
  EXPECT_DOUBLE_EQ(piece->x(), 300);
}

TEST_F(Fixture, AHandlerThatRemovesItsElementFinishesSafely) {
  bool ran = false;
  piece->on(EventType::PointerDown, Handler([&](Event&) {
              board->removeChild(piece);
              ran = true;
            }));
  board->on(EventType::PointerDown, Handler([&](Event& e) { EXPECT_EQ(e.phase, Phase::Bubble); }));
  // removeChild drops the board's reference while the event is still being delivered; keep holds
  // another, so the raw pointer stays valid to the end of the test.
  auto keep = piece->shared_from_this();
  w.rt->pointerDownOn(*piece, {});
  EXPECT_TRUE(ran);
}

// A handler guarded by an element that the handler itself discards must finish on live memory.
TEST_F(Fixture, AGuardIsHeldForTheWholeCall) {
  auto owner = std::static_pointer_cast<Clip>(piece->shared_from_this());
  std::weak_ptr<DisplayObject> seen = owner;
  bool aliveAfterRemoval = false;
  Handler h(
      [&](Event&) {
        // The temporary from lock() ends with this statement. If the element is still alive on the
        // next line, neither the board nor this handler is holding it, but the delivery, through
        // the guard.
        board->removeChild(seen.lock().get());
        aliveAfterRemoval = !seen.expired();
      },
      owner->guard());
  board->on(EventType::PointerDown, h);
  // Give up both of the test's own pointers, so that the board's child list is what keeps the
  // element alive until the handler removes it.
  piece = nullptr;
  owner.reset();
  w.rt->pointerDownOn(*board, {});
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_TRUE(seen.expired());
}

// A guard whose owner is gone is still a guard: a handler made for an owner that died before it
// was made (a clip discarded while its logic was still wiring it up) must never run, nor one
// whose owner died since. Only a handler made with no guard at all runs unguarded.
TEST_F(Fixture, AHandlerWhoseOwnerIsGoneNeverRuns) {
  auto owner = std::static_pointer_cast<Clip>(piece->shared_from_this());
  const std::weak_ptr<const void> guard = owner->guard();
  std::string log;
  Handler before([&](Event&) { log += "before "; }, guard);
  board->removeChild(piece);
  piece = nullptr;
  owner.reset();
  ASSERT_TRUE(guard.expired());
  Handler after([&](Event&) { log += "after "; }, guard);
  Handler unguarded([&](Event&) { log += "unguarded "; });
  EXPECT_TRUE(before.expired());
  EXPECT_TRUE(after.expired());
  EXPECT_FALSE(unguarded.expired());
  EXPECT_FALSE(board->on(EventType::PointerDown, Handler{}));
  for (const Handler* h : {&before, &after, &unguarded}) board->on(EventType::PointerDown, *h);
  w.rt->pointerDownOn(*board, {});
  EXPECT_EQ(log, "unguarded ");
  Event e;
  after(e);  // called directly, too
  EXPECT_EQ(log, "unguarded ");
}

// A mask is never touched itself, but touches inside its drawn shape reach what it masks.
TEST(Masks, TouchesReachMaskedContentInsideTheMasksShapeOnly) {
  World w(R"({"symbols": {
    "board": {"children": [
      {"name": "view", "symbol": "view", "mask": "shape"},
      {"name": "shape", "svg": "art/shape.svg", "x": 20}]},
    "view": {"children": [{"name": "photo", "svg": "art/photo.svg"}]}
  }})");
  ASSERT_TRUE(w.problems.empty());
  w.rt->setRoot("board");
  Clip* board = w.rt->root();
  auto view = board->child("view");
  auto shape = board->child("shape");
  ASSERT_TRUE(view && shape);
  EXPECT_TRUE(shape->isMask());
  EXPECT_EQ(view->mask(), shape);
  // The photo is painted on x 0-50, the mask on x 20-70: only x 20-50 shows.
  EXPECT_EQ(w.rt->targetAt({30, 50}), view->child("photo").get());
  EXPECT_EQ(w.rt->targetAt({10, 50}), board);  // photo painted, masked away
  EXPECT_EQ(w.rt->targetAt({60, 50}), board);  // inside the mask, nothing painted
  EXPECT_TRUE(view->hitTestPoint({30, 50}));
  EXPECT_FALSE(view->hitTestPoint({10, 50}));
}

// What cannot be seen takes no touch: an element at alpha 0, or with its colour's alpha at 0, is
// passed over with its children, and the touch goes to what lies under it; a touch area is drawn
// at alpha 0 to take touches unseen, and does. Nor does an element that is neither a target nor a
// holder of targets (a passing animation).
TEST(Touches, WhatCannotBeSeenTakesNoTouchButATouchArea) {
  World w(R"({"symbols": {
    "board": {"children": [
      {"name": "under", "svg": "art/under.svg"},
      {"name": "glow", "svg": "art/glow.svg", "alpha": 0},
      {"name": "holder", "symbol": "holder"},
      {"name": "area", "symbol": "area", "alpha": 0}]},
    "holder": {"children": [{"name": "inside", "svg": "art/inside.svg"}]},
    "area": {"svg": "art/area.svg", "hitArea": true}
  }})");
  ASSERT_TRUE(w.problems.empty());
  w.rt->setRoot("board");
  Clip* board = w.rt->root();
  auto under = board->child("under").get();
  auto glow = board->child("glow");
  auto holder = board->child("holder");
  auto area = board->child("area");
  // Every drawing paints x 0 to 50 of its own units; the touch area lies at x 200.
  area->setX(200);
  holder->setAlpha(0);
  EXPECT_EQ(w.rt->targetAt({25, 50}), under);
  DisplayObject* touched = nullptr;
  EXPECT_EQ(board->hitTarget({25, 50}, &touched), under);
  EXPECT_EQ(touched, under);
  EXPECT_EQ(w.rt->targetAt({225, 50}), area.get());
  // Seen again, they take it; a colour whose alpha is 0 hides as alpha does.
  glow->setAlpha(0.01);
  EXPECT_EQ(w.rt->targetAt({25, 50}), glow.get());
  {
    ColorTransform c = glow->color();
    c.am = 0;
    glow->setColor(c);
  }
  holder->setAlpha(1);
  EXPECT_EQ(w.rt->targetAt({25, 50}), holder->child("inside").get());
  {
    ColorTransform c = holder->color();
    c.am = 0;
    holder->setColor(c);
  }
  EXPECT_EQ(w.rt->targetAt({25, 50}), under);
  // The code's own shape test still finds them: what a drop test asks is not a finger's reach.
  EXPECT_TRUE(holder->hitTestPoint({25, 50}));
  // Seen, but neither a target nor a holder of one: the touch goes through to what lies under.
  {
    ColorTransform c = holder->color();
    c.am = 1;
    holder->setColor(c);
  }
  holder->mouseEnabled = false;
  EXPECT_EQ(w.rt->targetAt({25, 50}), holder->child("inside").get());
  holder->mouseChildren = false;
  EXPECT_EQ(w.rt->targetAt({25, 50}), under);
  holder->mouseEnabled = true;  // a button whose drawing is its own: it takes the touch
  EXPECT_EQ(w.rt->targetAt({25, 50}), holder.get());
}

// An element that is no target itself lets its own drawings' touches through to what lies under
// them, while its controls keep theirs: a guide whose arm reaches over a vehicle, touched only on
// his touch area.
TEST(Touches, AnElementThatIsNoTargetLetsItsDrawingsTouchesThrough) {
  World w(R"({"symbols": {
    "board": {"children": [
      {"name": "under", "svg": "art/under.svg"},
      {"name": "guide", "symbol": "guide"}]},
    "guide": {"children": [{"svg": "art/arm.svg"}, {"name": "area", "svg": "art/area.svg",
                                                     "x": 200}]}
  }})");
  ASSERT_TRUE(w.problems.empty());
  w.rt->setRoot("board");
  Clip* board = w.rt->root();
  auto guide = board->child("guide");
  // Each drawing paints x 0 to 50: the arm over `under`, the touch area at x 200 to 250.
  EXPECT_EQ(w.rt->targetAt({25, 50}), guide.get());
  guide->mouseEnabled = false;
  EXPECT_EQ(w.rt->targetAt({25, 50}), board->child("under").get());
  EXPECT_EQ(w.rt->targetAt({225, 50}), guide->child("area").get());
  EXPECT_EQ(w.rt->targetAt({125, 50}), board);  // nothing there
}

// The drawing a touch lands on is told apart from the target it goes to: an anonymous drawing is
// its holder's, so the holder is the target and the drawing the one touched.
TEST(Touches, TheTouchedDrawingIsToldApartFromTheTarget) {
  World w(R"({"symbols": {
    "board": {"children": [{"name": "button", "symbol": "button"}]},
    "button": {"children": [{"svg": "art/face.svg"}]}
  }})");
  ASSERT_TRUE(w.problems.empty());
  w.rt->setRoot("board");
  Clip* board = w.rt->root();
  auto button = board->child("button");
  DisplayObject* touched = nullptr;
  EXPECT_EQ(board->hitTarget({25, 50}, &touched), button.get());
  EXPECT_EQ(touched, button->children().front().get());
  EXPECT_EQ(board->hitTarget({75, 50}, &touched), nullptr);
  EXPECT_EQ(touched, nullptr);
}

TEST(Masks, VisibleBoundsAreThePartInsideEveryMask) {
  World w(R"({"symbols": {
    "board": {"children": [
      {"name": "view", "symbol": "view", "mask": "shape"},
      {"name": "shape", "svg": "art/shape.svg", "x": 20, "y": 30},
      {"name": "away", "svg": "art/a.svg", "mask": "far"},
      {"name": "far", "svg": "art/far.svg", "x": 500},
      {"name": "plain", "svg": "art/a.svg", "x": 300}]},
    "view": {"children": [{"name": "inner", "symbol": "inner", "scale": 0.5}, {"svg": "art/b.svg"}]},
    "inner": {"children": [{"name": "photo", "svg": "art/photo.svg", "x": 100}]}
  }})");
  w.rt->setRoot("board");
  Clip* board = w.rt->root();
  auto text = [](const Rect& r) {
    return r.empty() ? std::string("empty")
                     : std::to_string(int(r.x0)) + "," + std::to_string(int(r.y0)) + "," +
                           std::to_string(int(r.x1)) + "," + std::to_string(int(r.y1));
  };
  // The mask covers 20-120 x 30-130.
  EXPECT_EQ(text(board->find("view")->stageBounds()), "0,0,100,100");
  EXPECT_EQ(text(board->find("view")->visibleStageBounds()), "20,30,100,100");
  // Inside a masked holder: the photo lies at 50-100 x 0-50.
  EXPECT_EQ(text(board->find("view.inner.photo")->visibleStageBounds()), "50,30,100,50");
  // The element spans x 0-100 and its mask 500-600, so nothing is left. The board then joins the
  // view's 20-100 x 30-100 with plain's 300-400 x 0-100 into 20,0,400,100; counting the mask shape
  // would have stretched it down to y 130.
  EXPECT_EQ(text(board->find("away")->visibleStageBounds()), "empty");
  EXPECT_EQ(text(board->find("plain")->visibleStageBounds()), "300,0,400,100");
  // The holder sees what its children show; masks themselves are never part of it.
  EXPECT_EQ(text(board->visibleStageBounds()), "20,0,400,100");
}

TEST(Masks, AMaskNamingNoSiblingIsReported) {
  World w(R"({"symbols": {
    "board": {"children": [{"name": "view", "svg": "art/a.svg", "mask": "nothing"}]}}})");
  ASSERT_EQ(w.problems.size(), 1u);
  EXPECT_NE(w.problems[0].find("mask 'nothing'"), std::string::npos) << w.problems[0];
}

}  // namespace
}  // namespace rg::test
