// The driver refuses what is not its language before anything runs, with the line and a safe
// quote of what was wrong; every number it takes has a range.
#include <gtest/gtest.h>

#include <sstream>

#include "harness/driver.h"
#include "tests/app/real_app.h"
#include "tests/engine/fixture.h"

namespace rg {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(const std::string& script) {
  test::RealApp real;
  const int status = real.run(script);
  return {status, real.out.str(), real.err.str()};
}

TEST(DriverScript, NumbersOutOfTheirRangeAreAWrongScript) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"wait 10000001", "wait takes ticks, a whole number from 0 to 10000000"},
      {"wait 99999999999", "not '99999999999'"},
      {"wait 99999999999999999999", "not '99999999999999999999'"},
      {"wait 1e20s", "not '1e20s'"},
      {"wait 166666.7s", "wait takes"},  // 10000002 ticks
      {"wait -1", "wait takes"},
      {"wait -0.5s", "wait takes"},
      {"wait 1.5", "wait takes"},  // ticks are whole
      {"wait infs", "wait takes"},
      {"wait nans", "wait takes"},
      {"wait 0x10", "wait takes"},
      {"wait +5", "wait takes"},
      {"tap 100001 0", "tap takes PATH or X Y; X and Y are numbers from -100000 to 100000"},
      {"tap 0 -100000.5", "X and Y are numbers from -100000 to 100000"},
      {"down 1e3 5", "X and Y are numbers"},
      {"move inf 0", "move takes X Y"},
      {"hit 0 nan", "hit takes X Y"},
      {"drag btnstart 0 0 0", "drag: N is a whole number of ticks from 1 to 100000"},
      {"drag btnstart 0 0 100001", "drag: N is a whole number"},
      {"drag btnstart 0 200000", "drag: X and Y are numbers"},
      {"expect screen 0", "expect screen takes a whole frame number from 1 to 1000000"},
      {"expect screen 1000001", "expect screen takes"},
      {"expect screen 2s", "expect screen takes"},
      {"expect frame muzyka -1", "expect frame takes PATH and a whole frame number"},
      {"expect prop btnstart x 1e10", "expect prop: VALUE is a number"},
      {"expect prop btnstart x 2000000000", "expect prop: VALUE is a number"},
      {"expect prop btnstart x 1 -0.5", "expect prop: VALUE is a number"},
      {"expect prop btnstart x 1 nan", "expect prop: VALUE is a number"},
  };
  for (const auto& c : cases) {
    // The bad line comes after a long wait, which must never run: the script is checked first.
    const Outcome r = run("wait 10000000\n" + std::string(c.line) + "\n");
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_EQ(r.err.rfind("script:2: ", 0), 0u) << c.line << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << ": " << r.err;
  }
}

// A path is a chain of instance names: an empty step names nothing, not an unnamed drawing.
TEST(DriverScript, APathWithAnEmptyStepNamesNoElement) {
  for (const char* path : {"btnvehs.", ".btnvehs", "splash..logo", "."}) {
    const Outcome r = run(std::string("tap ") + path + "\n");
    EXPECT_EQ(r.status, 2) << path;
    EXPECT_EQ(r.err, std::string("script:1: no element at ") + path + "\n");
  }
}

TEST(DriverScript, NumbersAtTheEndsOfTheirRangesAreFine) {
  const Outcome r =
      run("wait 0\nwait 0s\nwait .5s\ntap -100000 100000\nhit 0.5 -0.25\n"
          "drag btnstart 10 10 1\nexpect screen 1\nexpect prop muzyka x 2052 0\n"
          "expect prop splash.logo x 1000000000 1000000000\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(DriverScript, ScriptTextInAMessageIsQuotedSafelyAndShort) {
  struct Case {
    std::string script;
    std::string says;
  };
  const Case cases[] = {
      {"jump 3\n", "script:1: unknown command 'jump'\n"},
      {"\x1b[2J\x07oops\n", "script:1: unknown command '\\x1b[2J\\x07oops'\n"},
      {"\xff\xfe\n", "script:1: unknown command '\\xff\\xfe'\n"},
      {std::string(100000, 'x') + "\n",
       "script:1: unknown command '" + std::string(60, 'x') + "...'\n"},
      {"tap a.\x1b]0;title\x07\n", "script:1: no element at 'a.\\x1b]0;title\\x07'\n"},
      {"expect playing it's\n", "script:1: expected 'it\\'s' playing, found silent\n"},
      {std::string("wait 1\nbinary\0data\n", 19),
       "script:2: a NUL byte: this is not a text file\n"},
      {"expect prop btnstart w\x1b 1\n", "script:1: expect prop: unknown property 'w\\x1b'\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.script);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.err, c.says);
  }
}

// A touch by path goes to the centre of what is seen of the element: through a mask, its part
// inside the mask, even when the whole drawing's centre lies off the stage.
TEST(DriverScript, ATouchByPathAimsAtTheVisiblePart) {
  test::World w(R"({"symbols": {
    "board": {"children": [
      {"name": "piece", "svg": "art/piece.svg", "x": -90, "mask": "window"},
      {"name": "window", "svg": "art/window.svg", "x": 0}]}
  }})");
  ASSERT_TRUE(w.problems.empty());
  w.rt->setRoot("board");
  Device device(*w.rt);
  SimAdClient ads(*w.rt, SimAdClient::Mode::Driven);
  std::vector<double> xs;
  w.rt->root()->child("piece")->on(EventType::PointerDown,
                                   Handler([&xs](Event& e) { xs.push_back(e.stageX); }));
  DriverTarget target{*w.rt, device, ads, [&w] { w.rt->tick(); }, nullptr};
  std::ostringstream out, err;
  EXPECT_EQ(runScript("tap piece\n", target, out, err), 0) << err.str();
  // The drawing spans x -90 to 10, the mask 0 to 100: the visible part is 0 to 10.
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_DOUBLE_EQ(xs[0], 5);
  EXPECT_EQ(w.lines().find("miss"), std::string::npos);
}

}  // namespace
}  // namespace rg
