#include <gtest/gtest.h>

#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

constexpr const char* kLib = R"({"symbols": {
  "holder": {"frames": 6, "labels": {"open": 3, "shut": 5},
             "children": [
               {"name": "a", "symbol": "dot", "frames": [2, 3]},
               {"name": "b", "symbol": "dot", "frames": [1, 6]},
               {"name": "c", "symbol": "slide", "frames": [1, 6]},
               {"name": "mover", "symbol": "dot", "frames": [1, 5],
                "keys": [{"frame": 1, "x": 0, "tween": true}, {"frame": 5, "x": 100}]}
             ]},
  "dot": {"frames": 4},
  "slide": {"svg": "art/slide.svg", "origin": [50, 50]}
}})";

struct Log {
  std::vector<std::string> lines;
  void operator()(const std::string& s) { lines.push_back(s); }
};

TEST(Clip, GotoRunsTheDestinationActionInsideTheCall) {
  World w(kLib);
  ASSERT_TRUE(w.problems.empty()) << w.problems[0];
  auto c = w.make("holder");
  std::vector<std::string> log;
  c->setAction(3, [&] { log.push_back("enter 3 at frame " + std::to_string(c->currentFrame())); });
  c->start();
  c->gotoAndStop("open");
  log.push_back("after");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "enter 3 at frame 3");  // the clip is already on the new frame
  EXPECT_EQ(log[1], "after");
  EXPECT_FALSE(c->isPlaying());
}

TEST(Clip, GotoToTheShownFrameOnlySetsPlayingOrStopped) {
  World w(kLib);
  auto c = w.make("holder");
  int runs = 0;
  c->setAction(3, [&] { ++runs; });
  c->start();
  c->gotoAndStop(3);
  c->gotoAndPlay(3);
  c->gotoAndStop("open");
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(c->isPlaying());
}

TEST(Clip, PlayingPastTheLastFrameWrapsToFrameOneAndRunsItsAction) {
  World w(kLib);
  w.rt->setRoot("holder");
  Clip* c = w.rt->root();
  int ones = 0;
  c->setAction(1, [&] { ++ones; });
  ASSERT_EQ(c->currentFrame(), 1);
  w.ticks(5);
  EXPECT_EQ(c->currentFrame(), 6);
  w.ticks(1);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(ones, 1);
}

TEST(Clip, ChildrenAreMadeAnewForEachEntryIntoTheirSpan) {
  World w(kLib);
  auto c = w.make("holder");
  c->start();
  EXPECT_EQ(c->child("a"), nullptr);
  c->gotoAndStop(2);
  auto first = c->child("a");
  ASSERT_NE(first, nullptr);
  first->asClip()->gotoAndStop(4);
  first->setX(77);
  c->gotoAndStop(3);  // still inside the span: the same instance
  EXPECT_EQ(c->child("a"), first);
  c->gotoAndStop(4);  // left the span: discarded
  EXPECT_EQ(c->child("a"), nullptr);
  EXPECT_EQ(first->parent(), nullptr);
  c->gotoAndStop(2);  // back in: a new one, in its drawn state on its own frame 1
  auto second = c->child("a");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->asClip()->currentFrame(), 1);
  EXPECT_EQ(second->x(), 0);
  EXPECT_EQ(c->child("b")->asClip()->currentFrame(), 1);
}

TEST(Clip, TimelineChildrenKeepLayerOrderWhenRemade) {
  World w(kLib);
  auto c = w.make("holder");
  c->start();
  c->gotoAndStop(2);
  std::vector<std::string> names;
  for (const auto& k : c->children()) names.push_back(k->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "mover"}));
}

TEST(Clip, KeyframesInterpolateOnlyWhereTheTimelineSaysSo) {
  World w(kLib);
  auto c = w.make("holder");
  c->start();
  auto mover = c->child("mover");
  EXPECT_DOUBLE_EQ(mover->x(), 0);
  c->gotoAndStop(3);
  EXPECT_DOUBLE_EQ(mover->x(), 50);
  // A child without keys belongs to the code once placed.
  auto b = c->child("b");
  b->setX(321);
  c->gotoAndStop(4);
  EXPECT_DOUBLE_EQ(b->x(), 321);
  EXPECT_DOUBLE_EQ(mover->x(), 75);
}

TEST(Clip, UnknownLabelsAndFramesOutsideTheTimelineAreHarmless) {
  World w(kLib);
  auto c = w.make("holder");
  c->start();
  c->gotoAndStop("nowhere");
  EXPECT_EQ(c->currentFrame(), 1);
  c->gotoAndStop(99);
  EXPECT_EQ(c->currentFrame(), 6);
  c->gotoAndStop(-3);
  EXPECT_EQ(c->currentFrame(), 1);
}

TEST(Clip, ClipsMadeDuringAFrameStartMovingOnTheNextOne) {
  World w(kLib);
  w.rt->setRoot("holder");
  Clip* root = w.rt->root();
  w.ticks(1);  // the holder enters frame 2 and makes `a` during this frame
  Clip* a = root->child("a")->asClip();
  EXPECT_EQ(a->currentFrame(), 1);
  w.ticks(1);
  EXPECT_EQ(a->currentFrame(), 2);
}

TEST(Clip, AClipRemovingItselfInItsOwnActionIsSafe) {
  World w(kLib);
  w.rt->setRoot("holder");
  Clip* root = w.rt->root();
  root->stop();
  root->gotoAndStop(2);
  Clip* a = root->child("a")->asClip();
  a->setAction(2, [root] { root->gotoAndStop(6); });  // discards `a` itself
  w.ticks(1);
  EXPECT_EQ(root->currentFrame(), 6);
  EXPECT_EQ(root->child("a"), nullptr);
}

TEST(Clip, FindFollowsDottedPaths) {
  World w(R"({"symbols": {"outer": {"children": [{"name": "mid", "symbol": "mid"}]},
                          "mid": {"children": [{"name": "leaf", "symbol": "leaf"}]},
                          "leaf": {}}})");
  auto c = w.make("outer");
  c->start();
  EXPECT_NE(c->find("mid.leaf"), nullptr);
  EXPECT_EQ(c->find("mid.nothing"), nullptr);
  EXPECT_EQ(c->find("mid..leaf"), nullptr);
}

TEST(Clip, AMissingSymbolShowsBlankAndTheHolderGoesOn) {
  World w(R"({"symbols": {"outer": {"frames": 2, "children": [{"name": "gone", "symbol": "nope"},
                                                               {"name": "here", "symbol": "leaf"}]},
                          "leaf": {}}})");
  auto c = w.make("outer");
  c->start();
  EXPECT_EQ(c->child("gone"), nullptr);
  EXPECT_NE(c->child("here"), nullptr);
}

// A holder whose frame 2 places a child that, in its own first action, sends the holder on.
// `early` is made before the kicker, `late` after it, so a redirect interrupts the frame's making.
constexpr const char* kRedirect = R"({"symbols": {
  "holder": {"frames": 5, "children": [
    {"name": "early", "symbol": "dot", "frames": [2, 2]},
    {"name": "kicker", "symbol": "kicker", "frames": [2, 2]},
    {"name": "late", "symbol": "dot", "frames": [2, 3]},
    {"name": "three", "symbol": "dot", "frames": [3, 3]},
    {"name": "onward", "symbol": "onward", "frames": [3, 3]},
    {"name": "four", "symbol": "dot", "frames": [4, 4]}]},
  "kicker": {},
  "onward": {},
  "dot": {"frames": 4}
}})";

std::vector<std::string> childNames(const DisplayObject& d) {
  std::vector<std::string> names;
  for (const auto& k : d.children()) names.push_back(k->name);
  return names;
}

struct Redirect {
  const char* how;  // how the holder enters frame 2: "goto" from frame 1, or "tick" playing
  int kickTo;       // where the kicker sends its holder
  bool onwardToo;   // the child made for frame 3 sends the holder on to frame 4
  int endsOn;
  std::vector<std::string> children;
  std::vector<std::string> log;
};

TEST(Clip, AGoToInsideAChildsFirstActionLeavesTheHolderWhereItWasSent) {
  const Redirect cases[] = {
      {"goto",
       3,
       false,
       3,
       {"late", "three", "onward"},
       {"kicker sees 2", "holder action 3 at 3", "kicker goes on at 3"}},
      {"tick",
       3,
       false,
       3,
       {"late", "three", "onward"},
       {"kicker sees 2", "holder action 3 at 3", "kicker goes on at 3"}},
      // To the frame being entered: nothing is entered again, and that frame's action runs once.
      {"goto",
       2,
       false,
       2,
       {"early", "kicker", "late"},
       {"kicker sees 2", "kicker goes on at 2", "holder action 2 at 2"}},
      {"tick",
       2,
       false,
       2,
       {"early", "kicker", "late"},
       {"kicker sees 2", "kicker goes on at 2", "holder action 2 at 2"}},
      // A redirect inside a redirect: only the last frame entered runs its action.
      {"goto",
       3,
       true,
       4,
       {"four"},
       {"kicker sees 2", "onward sees 3", "holder action 4 at 4", "onward goes on at 4",
        "kicker goes on at 4"}},
      {"tick",
       3,
       true,
       4,
       {"four"},
       {"kicker sees 2", "onward sees 3", "holder action 4 at 4", "onward goes on at 4",
        "kicker goes on at 4"}},
  };
  for (const Redirect& r : cases) {
    SCOPED_TRACE(std::string(r.how) + " to " + std::to_string(r.kickTo));
    World w(kRedirect);
    ASSERT_TRUE(w.problems.empty()) << w.problems[0];
    std::vector<std::string> log;
    auto sendOn = [&log](const char* who, int to) {
      return [&log, who, to](Clip& c) {
        Clip* self = &c;
        c.setAction(1, [&log, self, who, to] {
          Clip* holder = self->parent()->asClip();
          log.push_back(std::string(who) + " sees " + std::to_string(holder->currentFrame()));
          holder->gotoAndStop(to);
          log.push_back(std::string(who) + " goes on at " + std::to_string(holder->currentFrame()));
        });
      };
    };
    w.rt->bind("kicker", sendOn("kicker", r.kickTo));
    if (r.onwardToo) w.rt->bind("onward", sendOn("onward", 4));
    w.rt->bind("holder", [&log](Clip& c) {
      Clip* self = &c;
      for (int f = 2; f <= 5; ++f) {
        c.setAction(f, [&log, self, f] {
          log.push_back("holder action " + std::to_string(f) + " at " +
                        std::to_string(self->currentFrame()));
        });
      }
    });
    w.rt->setRoot("holder");
    Clip* holder = w.rt->root();
    if (std::string(r.how) == "goto") {
      holder->gotoAndStop(2);
    } else {
      w.ticks(1);
    }
    EXPECT_EQ(log, r.log);
    EXPECT_EQ(holder->currentFrame(), r.endsOn);
    EXPECT_EQ(childNames(*holder), r.children);
    // The holder's children are in order for its frame: playing on steps them correctly.
    holder->play();
    w.ticks(1);
    EXPECT_EQ(holder->currentFrame(), r.endsOn + 1);
    const std::vector<std::string> next = r.endsOn + 1 == 3
                                              ? std::vector<std::string>{"late", "three", "onward"}
                                          : r.endsOn + 1 == 4 ? std::vector<std::string>{"four"}
                                                              : std::vector<std::string>{};
    EXPECT_EQ(childNames(*holder), next);
  }
}

TEST(Clip, ANewInstanceSentOnByItsFirstChildEndsWhereItWasSent) {
  World w(R"({"symbols": {
    "outer": {"children": [{"name": "holder", "symbol": "holder"}]},
    "holder": {"frames": 3, "children": [
      {"name": "kicker", "symbol": "kicker", "frames": [1, 1]},
      {"name": "first", "symbol": "dot", "frames": [1, 1]},
      {"name": "third", "symbol": "dot", "frames": [3, 3]}]},
    "kicker": {}, "dot": {}
  }})");
  std::vector<std::string> log;
  w.rt->bind("kicker", [&log](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [&log, self] {
      Clip* holder = self->parent()->asClip();
      log.push_back("kicker sees " + std::to_string(holder->currentFrame()));
      holder->gotoAndStop(3);
    });
  });
  w.rt->bind("holder", [&log](Clip& c) {
    Clip* self = &c;
    c.setAction(
        1, [&log, self] { log.push_back("holder 1 at " + std::to_string(self->currentFrame())); });
    c.setAction(
        3, [&log, self] { log.push_back("holder 3 at " + std::to_string(self->currentFrame())); });
  });
  w.rt->setRoot("outer");
  Clip* holder = w.rt->root()->child("holder")->asClip();
  EXPECT_EQ(log, (std::vector<std::string>{"kicker sees 1", "holder 3 at 3"}));
  EXPECT_EQ(holder->currentFrame(), 3);
  EXPECT_EQ(childNames(*holder), (std::vector<std::string>{"third"}));
}

// Steps touch only what the index lists; whatever the path to a frame (steps, wraps, go-tos),
// every child shows the timeline's state for it.
TEST(Clip, KeyframedChildrenFollowTheTimelineOnEveryPathToAFrame) {
  World w(R"({"symbols": {
    "anim": {"frames": 40, "children": [
      {"name": "a", "symbol": "dot", "keys": [{"frame": 1, "x": 0, "tween": true},
        {"frame": 10, "x": 100}, {"frame": 20, "x": 200}, {"frame": 30, "x": 300, "tween": true},
        {"frame": 40, "x": 0}]},
      {"name": "b", "symbol": "dot", "frames": [5, 25], "keys": [{"frame": 3, "x": 10, "tween": true},
        {"frame": 8, "x": 20}, {"frame": 15, "x": -5, "tween": true}, {"frame": 22, "x": 40}]},
      {"name": "c", "symbol": "dot", "frames": [12, 40], "keys": [{"frame": 12, "x": 1, "tween": true},
        {"frame": 13, "x": 2, "tween": true}, {"frame": 14, "x": 3}, {"frame": 39, "x": 9}]},
      {"name": "d", "symbol": "dot", "x": 7}]},
    "dot": {}
  }})");
  ASSERT_TRUE(w.problems.empty()) << w.problems[0];
  w.rt->setRoot("anim");
  Clip* c = w.rt->root();
  const Symbol& s = *c->symbol();
  auto check = [&](const std::string& how) {
    const int f = c->currentFrame();
    for (const Placement& p : s.placements) {
      auto child = c->child(p.name);
      ASSERT_EQ(child != nullptr, p.onFrame(f)) << p.name << " at " << f << " " << how;
      if (child && p.animated()) {
        EXPECT_DOUBLE_EQ(child->x(), p.stateAt(f).x) << p.name << " at " << f << " " << how;
      }
    }
  };
  check("start");
  for (int i = 0; i < 130; ++i) {
    w.ticks(1);
    check("playing");
  }
  for (int to : {17, 3, 39, 40, 1, 26, 12, 11}) {
    c->gotoAndPlay(to);
    check("go-to");
    for (int i = 0; i < 7; ++i) {
      w.ticks(1);
      check("after a go-to");
    }
  }
}

TEST(Clip, LogicThatSendsAClipBackAndForthForEverEnds) {
  World w(R"({"symbols": {
    "pingpong": {"frames": 3, "children": [{"name": "k", "symbol": "kicker", "frames": [3, 3]}]},
    "kicker": {}
  }})");
  // Frame 1's action sends the clip to 2, 2's back to 1; a child made for 3 sends it back to 2.
  w.rt->bind("pingpong", [](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [self] { self->gotoAndStop(2); });
    c.setAction(2, [self] { self->gotoAndStop(1); });
  });
  w.rt->bind("kicker", [](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [self] { self->parent()->asClip()->gotoAndStop(2); });
  });
  w.rt->setRoot("pingpong");
  ASSERT_EQ(w.rt->problems().size(), 1u);
  EXPECT_NE(w.rt->problems()[0].find("go-tos nested more than 64 deep"), std::string::npos);
  Clip* c = w.rt->root();
  c->stop();
  c->gotoAndStop(3);  // and again through a child's first action: it ends, reported once
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(w.rt->problems().size(), 1u);
}

// A still holder leaves with its holder's frame while its own child is still playing: the
// child, taken into the frame's list of clips to move on before, must find itself off the stage
// instead of asking a holder that is gone.
TEST(Clip, AClipWhoseHolderWasDiscardedDuringTheFrameStopsMoving) {
  World w(R"({"symbols": {
    "stage": {"frames": 2, "children": [{"name": "still", "symbol": "still", "frames": [1, 1]}]},
    "still": {"children": [{"name": "busy", "symbol": "busy"}]},
    "busy": {"frames": 10}
  }})");
  w.rt->bind("stage", [](Clip&) {});
  auto stage = w.rt->setRoot("stage");
  std::weak_ptr<DisplayObject> busy = stage->find("still.busy");
  ASSERT_FALSE(busy.expired());
  w.ticks(1);  // the stage moves to frame 2, discarding `still`; `busy` must not move
  EXPECT_EQ(stage->currentFrame(), 2);
  EXPECT_EQ(stage->child("still"), nullptr);
  EXPECT_TRUE(busy.expired());
}

}  // namespace
}  // namespace rg::test
