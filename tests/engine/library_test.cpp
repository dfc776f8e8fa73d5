#include <gtest/gtest.h>

#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

struct BadCase {
  const char* json;
  const char* says;
};

TEST(Library, ReportsEachBrokenSymbolWithItsFileAndSkipsIt) {
  const BadCase cases[] = {
      {R"({"symbols": {"x": {"frames": 0}}})", "'frames' must be a whole number from 1"},
      {R"({"symbols": {"x": {"frames": 2, "labels": {"end": 3}}}})",
       "label 'end' must name a frame from 1 to 2"},
      {R"({"symbols": {"x": {"frames": 2, "children": [{"symbol": "y", "frames": [1, 3]}]}}})",
       "span must lie within frames 1 to 2"},
      {R"({"symbols": {"x": {"children": [{"name": "n"}]}}})", "names no symbol or svg"},
      {R"({"symbols": {"x": {"svg": "art/missing.svg"}}})", "is missing or broken"},
      {R"({"symbols": {"x": {"svg": "../../etc/passwd"}}})", "must stay inside the assets folder"},
      {R"({"symbols": {"x": {"children": [{"symbol": "y", "x": "far"}]}}})",
       "'x' must be a number"},
      {R"({"symbols": {"x": {"text": {"width": -1}}}})", "must be positive"},
      {R"({"symbols": {"x": {"frames": 3, "children": [{"symbol": "y", "keys": [{"frame": 4}]}]}}})",
       "outside the clip"},
  };
  for (const auto& c : cases) {
    HalfSquares shapes;
    Library lib;
    std::vector<std::string> problems;
    lib.addFile("symbols/bad.json", c.json, &shapes, problems);
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_NE(problems[0].find("symbols/bad.json: symbol 'x'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    EXPECT_EQ(lib.find("x"), nullptr);
  }
}

TEST(Library, AFileThatDoesNotParseIsReportedAndTheRestLoads) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/a.json", R"({"symbols": {"good": {}, "bad": {"frames": -1}}})", &shapes,
              problems);
  lib.addFile("symbols/b.json", R"({"symbols": {)", &shapes, problems);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[1], "symbols/b.json: not valid JSON");
  EXPECT_NE(lib.find("good"), nullptr);
}

TEST(Library, ReadsTimelinesDrawingsAndTextFields) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/a.json", R"({"symbols": {
    "door": {"frames": 20, "labels": {"open": 11},
             "children": [{"svg": "art/frame.svg"},
                          {"name": "leaf", "symbol": "leaf", "frames": [2, 20], "scale": 2,
                           "keys": [{"frame": 2, "rotation": 0, "tween": true}, {"frame": 11, "rotation": -70}]}]},
    "leaf": {"svg": "art/leaf.svg", "origin": [50, 10]},
    "status": {"text": {"width": 900, "height": 90, "size": 60, "color": "#ff8800", "align": "center"}}
  }})",
              &shapes, problems);
  ASSERT_TRUE(problems.empty()) << problems[0];
  const Symbol* door = lib.find("door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->frameOf("open"), 11);
  EXPECT_EQ(door->labelAt(11), "open");
  ASSERT_EQ(door->placements.size(), 2u);
  EXPECT_EQ(door->placements[0].symbol, "svg:art/frame.svg");
  EXPECT_NE(lib.find("svg:art/frame.svg"), nullptr);
  const Placement& leaf = door->placements[1];
  EXPECT_DOUBLE_EQ(leaf.base.scaleX, 2);
  EXPECT_NEAR(leaf.stateAt(6).rotation, -70 * 4 / 9.0, 1e-9);
  EXPECT_DOUBLE_EQ(leaf.stateAt(15).rotation, -70);
  const Symbol* l = lib.find("leaf");
  EXPECT_DOUBLE_EQ(l->bounds.x0, -50);
  EXPECT_DOUBLE_EQ(l->bounds.y1, 90);
  EXPECT_EQ(lib.find("status")->text.color, 0xff8800u);
}

}  // namespace
}  // namespace rg::test
