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
  first->x = 77;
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
  EXPECT_EQ(second->x, 0);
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
  EXPECT_DOUBLE_EQ(mover->x, 0);
  c->gotoAndStop(3);
  EXPECT_DOUBLE_EQ(mover->x, 50);
  // A child without keys belongs to the code once placed.
  auto b = c->child("b");
  b->x = 321;
  c->gotoAndStop(4);
  EXPECT_DOUBLE_EQ(b->x, 321);
  EXPECT_DOUBLE_EQ(mover->x, 75);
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

}  // namespace
}  // namespace rg::test
