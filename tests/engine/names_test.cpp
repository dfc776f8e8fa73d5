// Wrong names in logic: each is reported once, with its file and symbol, and the logic goes on.
#include <gtest/gtest.h>

#include "engine/services.h"
#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

constexpr const char* kLib = R"({"symbols": {
  "stage": {"frames": 3, "labels": {"menu": 1, "play": 2},
            "children": [{"name": "door", "symbol": "door"},
                         {"name": "later", "symbol": "door", "frames": [3, 3]}]},
  "door": {"frames": 2, "labels": {"open": 2},
           "children": [{"name": "knob", "symbol": "knob"}]},
  "knob": {}
}})";

TEST(WrongNames, LabelsAndFramesThatTheTimelineLacksAreReportedOnce) {
  World w(kLib);
  w.rt->bind("door", [](Clip& c) {
    c.setAction("open", [] {});
    c.setAction("shut", [] {});  // no such label
    c.setAction(9, [] {});       // beyond the last frame
  });
  std::vector<std::string> told;
  w.rt->onProblem = [&told](const std::string& p) { told.push_back(p); };
  for (int i = 0; i < 5; ++i) w.make("door");  // the same logic for every instance
  auto stage = w.make("stage");
  stage->start();
  stage->gotoAndStop("nowhere");
  stage->gotoAndStop(7);
  stage->gotoAndStop("play");
  EXPECT_EQ(stage->currentFrame(), 2);
  const std::vector<std::string> want = {
      "test.json: symbol 'door': frame action on label 'shut', which the timeline lacks",
      "test.json: symbol 'door': frame action on frame 9, outside frames 1 to 2",
      "test.json: symbol 'stage': go-to label 'nowhere', which the timeline lacks",
      "test.json: symbol 'stage': go-to frame 7, outside frames 1 to 3",
  };
  EXPECT_EQ(w.rt->problems(), want);
  EXPECT_EQ(told, want);
}

TEST(WrongNames, ABoundClassThatTheLibraryLacksIsReportedOnceNotLabelByLabel) {
  World w(kLib);
  int made = 0;
  w.rt->bind("guide_clip", [&made](Clip& c) {
    ++made;
    for (const char* label : {"RC_01", "RC_02", "OG_05"}) c.setAction(label, [] {});
    c.setAction(40, [] {});
    c.gotoAndStop("RC_01");
  });
  w.make("guide_clip");
  w.make("guide_clip");
  EXPECT_EQ(made, 2);  // its instances are empty clips that still run the logic
  EXPECT_EQ(w.rt->problems(),
            std::vector<std::string>{"bind: class 'guide_clip' names no symbol in the library"});
}

TEST(WrongNames, AStageThatTheLibraryLacksIsReported) {
  World w(kLib);
  w.rt->setRoot("main_stage");
  ASSERT_NE(w.rt->root(), nullptr);  // blank, and the app goes on
  EXPECT_EQ(w.rt->problems(),
            std::vector<std::string>{"stage: symbol 'main_stage' is not in the library"});
}

TEST(WrongNames, ChildNamesThatNoPlacementCarriesAreReportedWhereThePathBreaks) {
  World w(kLib);
  w.rt->setRoot("stage");
  Clip* stage = w.rt->root();
  // Present now, or placed on another frame only: right names.
  EXPECT_TRUE(Services::el(stage, "door.knob"));
  EXPECT_FALSE(Services::el(stage, "later"));
  EXPECT_TRUE(w.rt->problems().empty());
  // Wrong names, at the level where the path breaks.
  EXPECT_FALSE(Services::clipOf(stage, "dor"));
  EXPECT_FALSE(Services::el(stage, "door.knobb.x"));
  onDown(stage, "dor", Handler([](Event&) {}));  // the same name again: reported once
  // Children that code adds are looked for with find, which reports nothing.
  EXPECT_FALSE(stage->find("popup"));
  EXPECT_EQ(w.rt->problems(),
            (std::vector<std::string>{
                "test.json: symbol 'stage': logic looks for a child 'dor', which no placement "
                "names",
                "test.json: symbol 'door': logic looks for a child 'knobb', which no placement "
                "names"}));
}

}  // namespace
}  // namespace rg::test
