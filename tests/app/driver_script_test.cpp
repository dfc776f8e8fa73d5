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

// A small stage for touches by name. Every drawing is a 100 x 100 box painted on its left half
// (x 0 to 50 of its own units): `piece` at `pieceX`, seen through the mask `window` (painted on
// stage x 0 to 50); `cover`, a drawing above it at `coverX`, takes what it covers.
struct TouchStage {
  explicit TouchStage(double pieceX, double coverX = 5000)
      : w(R"({"symbols": {"board": {"children": [
          {"name": "piece", "svg": "art/piece.svg", "mask": "window"},
          {"name": "window", "svg": "art/window.svg"},
          {"name": "cover", "svg": "art/cover.svg"}]}}})") {
    w.rt->setRoot("board");
    Clip& board = *w.rt->root();
    board.child("piece")->setX(pieceX);
    board.child("cover")->setX(coverX);
    for (const char* name : {"piece", "cover"}) {
      board.child(name)->on(
          EventType::PointerDown, Handler([this, name](Event& e) {
            downs.push_back(std::string(name) + "@" + std::to_string(int(e.stageX * 100)));
          }));
    }
  }
  int run(const std::string& script) {
    Device device(*w.rt);
    SimAdClient ads(*w.rt, SimAdClient::Mode::Driven);
    DriverTarget target{*w.rt, device, ads, [this] { w.rt->tick(); }, nullptr};
    return runScript(script, target, out, err);
  }
  test::World w;
  std::vector<std::string> downs;  // NAME@X*100 of each pointer down, X the stage point
  std::ostringstream out, err;
};

// A touch by path goes where a finger on the element would: the centre of what is seen of it
// where that reaches it, else the point of its visible part nearest the centre that does (through
// a mask, even when the whole drawing's centre lies off the stage); where none does, the centre,
// taken by what lies there and traced as blocked; nothing at all when it is wholly off the stage.
TEST(DriverScript, ATouchByPathGoesThroughTheHitTest) {
  struct Case {
    const char* what;
    double pieceX, coverX;
    const char* down;  // who took the pointer down, and where
    const char* says;  // a line of the trace, or ""
  };
  const Case cases[] = {
      // painted 0 to 50, its bounds 0 to 100 and so its centre at 50 unpainted: the grid point
      // nearest the centre that reaches it is 47.92 (24 cells over 0 to 100)
      {"in the open", 0, 5000, "piece@4791", ""},
      // painted -40 to 10, seen through the window (0 to 100) as 0 to 60: the nearest is 8.75
      {"partly shown", -40, 5000, "piece@875", ""},
      // the cover paints 10 to 60 over it: only 0 to 10 answers, 6.25 nearest
      {"partly covered", 0, 10, "piece@625", ""},
      // the cover paints -10 to 40: 40 to 50 answers
      {"mostly covered", 0, -10, "piece@4791", ""},
      // the cover paints 0.5 to 50.5: no point of the grid answers; the cover takes the centre
      {"covered", 0, 0.5, "cover@5000", "0 blocked piece by cover"},
      // painted -90 to -40, wholly outside the window: nothing lies at the centre of what is
      // seen of its bounds (0 to 10)
      {"masked away", -90, 5000, "", "0 blocked piece by -"},
  };
  for (const auto& c : cases) {
    TouchStage stage(c.pieceX, c.coverX);
    EXPECT_EQ(stage.run("down piece\n"), 0) << c.what << ": " << stage.err.str();
    std::string downs;
    for (const auto& d : stage.downs) downs += d;
    EXPECT_EQ(downs, c.down) << c.what;
    const std::string trace = stage.w.lines() + stage.out.str();
    if (*c.says) {
      EXPECT_NE(trace.find(c.says), std::string::npos) << c.what << ": " << trace;
    } else {
      EXPECT_EQ(trace.find("blocked"), std::string::npos) << c.what << ": " << trace;
    }
  }
  TouchStage away(-5000);
  EXPECT_EQ(away.run("tap piece\n"), 0);
  EXPECT_TRUE(away.downs.empty());
  EXPECT_NE(away.w.lines().find("0 miss piece"), std::string::npos);
}

// `expect reachable` measures the share of the element's drawn, visible area that a finger
// reaches; 0.8 unless the script says otherwise.
TEST(DriverScript, ExpectReachableMeasuresTheShareThatAnswers) {
  struct Case {
    double coverX;
    const char* script;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {5000, "expect reachable piece\nexpect reachable piece 1\n", 0, ""},
      // the cover's painted 10 to 60 takes all but 2 of the 12 columns of the piece's paint
      {10, "expect reachable piece 0.15\n", 0, ""},
      {10, "expect reachable piece\n", 1,
       "script:1: expected piece reachable over 0.8, found share=0.167 drawn=288 by cover=240\n"},
      {-1, "expect reachable piece 0.01\n", 1, "found share=0.000 drawn=288 by cover=288\n"},
      {5000, "expect reachable piece 1.5\n", 2,
       "script:1: expect reachable takes PATH [SHARE], SHARE a number from 0 to 1\n"},
      {5000, "expect reachable\n", 2, "expect reachable takes PATH [SHARE]"},
      {5000, "expect reachable nothing\n", 2, "script:1: no element at nothing\n"},
  };
  for (const auto& c : cases) {
    TouchStage stage(0, c.coverX);
    EXPECT_EQ(stage.run(c.script), c.status) << c.script << stage.err.str();
    EXPECT_NE(stage.err.str().find(c.says), std::string::npos) << c.script << stage.err.str();
  }
  TouchStage gone(-5000);
  EXPECT_EQ(gone.run("expect reachable piece\n"), 1);
  EXPECT_NE(gone.err.str().find("found nothing of it drawn on the stage"), std::string::npos)
      << gone.err.str();
}

}  // namespace
}  // namespace rg
