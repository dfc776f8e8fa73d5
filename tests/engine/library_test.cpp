/*
 * Feeds small JSON symbol files to a Library and checks two things: the exact problem reports, and
 * what survives in the library afterwards. A test runs addFile, which parses and checks one file
 * at a time, then often link, which resolves what symbols place across files; some go on to make
 * clips from the result in a Runtime. Reports are appended to a plain vector of strings, so their
 * count and order are part of what is tested. The rule throughout is that a fault costs as little
 * as possible: the faulty symbol, drawing or file is reported and dropped or shown blank, and the
 * rest goes on working. HalfSquares stands in for the drawings, so no real art is needed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/engine/fixture.h"
#include "tests/engine/hostile_files.h"

namespace rg::test {
namespace {

// One faulty library file and a fragment that its single report must contain. Two tests share the
// type and differ in what they then expect of symbol x: gone in one, kept without its bleed in the
// other.
struct BadCase {
  const char* json;
  const char* says;
};

// Each file holds one symbol, x, with one fault, so exactly one report is due. Several cases place
// a symbol y that is defined nowhere; that adds no second report because link is not called here,
// and addFile does not look placed names up.
TEST(Library, ReportsEachBrokenSymbolWithItsFileAndSkipsIt) {
  const BadCase cases[] = {
      {R"({"symbols": {"x": {"frames": 0}}})", "'frames' must be a whole number from 1"},
      {R"({"symbols": {"x": {"frames": 2, "labels": {"end": 3}}}})",
       "label 'end' must name a frame from 1 to 2"},
      {R"({"symbols": {"x": {"frames": 2, "children": [{"symbol": "y", "frames": [1, 3]}]}}})",
       "span must lie within frames 1 to 2"},
      {R"({"symbols": {"x": {"children": [{"name": "n"}]}}})", "names no symbol or svg"},
      {R"({"symbols": {"x": {"svg": "../../etc/passwd"}}})", "must stay inside the assets folder"},
      {R"({"symbols": {"x": {"children": [{"symbol": "y", "x": "far"}]}}})",
       "'x' must be a number"},
      {R"({"symbols": {"x": {"text": {"width": -1}}}})", "must be positive"},
      {R"({"symbols": {"x": {"frames": 3, "children": [{"symbol": "y", "keys": [{"frame": 4}]}]}}})",
       "outside the clip"},
      // Numbers beyond what the format takes, each named by its key.
      {R"({"symbols": {"x": {"children": [{"symbol": "y", "x": 1e308}]}}})",
       "child 1: 'x' is 1e+308, outside -1000000 to 1000000"},
      {R"({"symbols": {"x": {"children": [{"symbol": "y", "scale": 1e308}]}}})",
       "child 1: 'scale' is 1e+308, outside -10000 to 10000"},
      {R"({"symbols": {"x": {"children": [{"symbol": "y", "rotation": -1e9}]}}})",
       "'rotation' is -1000000000, outside -36000 to 36000"},
      {R"({"symbols": {"x": {"children": [{"symbol": "y", "alpha": 2}]}}})",
       "'alpha' is 2, outside 0 to 1"},
      {R"({"symbols": {"x": {"frames": 3, "children": [{"symbol": "y",
          "keys": [{"frame": 1, "y": -2e6}, {"frame": 2}]}]}}})",
       "child 1: a key's 'y'"},
      {R"({"symbols": {"x": {"frames": 3, "children": [{"symbol": "y",
          "keys": [{"frame": 1, "tween": "yes"}]}]}}})",
       "a key's 'tween' must be true or false"},
      {R"({"symbols": {"x": {"svg": "art/a.svg", "hitArea": 1}}})",
       "'hitArea' must be true or false"},
      {R"({"symbols": {"x": {"text": {"width": 1e10}}}})", "'width' is 10000000000, outside"},
      {R"({"symbols": {"x": {"text": {"size": 5000}}}})", "'size' is 5000, outside"},
      {R"({"symbols": {"x": {"text": {"align": "middle"}}}})", "'align' must be"},
      {R"({"symbols": {"x": {"frames": 100001}}})", "from 1 to 100000"},
      {R"({"symbols": {"x": {"frames": 2.5}}})", "'frames' must be a whole number"},
      {R"({"symbols": {"x": {"svg": "art/a.svg", "origin": [0, 1e300]}}})", "'y' is 1e+300"},
      {R"({"symbols": {"x": {"children": [{"name": "m", "symbol": "y"},
          {"symbol": "y", "mask": "n"}]}}})",
       "mask 'n' names no other child"},
  };
  for (const auto& c : cases) {
    // A new library for each case: x is defined in every one of them, and a shared library would
    // report the second x as a duplicate.
    HalfSquares shapes;
    Library lib;
    std::vector<std::string> problems;
    lib.addFile("symbols/bad.json", c.json, &shapes, problems);
    // Fatal on purpose, since the checks below index problems[0].
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_NE(problems[0].find("symbols/bad.json: symbol 'x'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    EXPECT_EQ(lib.find("x"), nullptr);
  }
}

// A drawing that cannot be had is a lesser fault than a wrong symbol: the symbol stays in the
// library with empty bounds, so what places it keeps its child and logic can still find it by
// name.
TEST(Library, AMissingOrBrokenDrawingShowsBlankAndItsHolderLivesOn) {
  HalfSquares shapes;  // a file whose name says "missing" has no size
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/a.json", R"({"symbols": {
    "stage": {"children": [{"svg": "art/missing_bg.svg"}, {"name": "btn", "symbol": "button"},
                           {"name": "ok", "symbol": "fine"}]},
    "other": {"children": [{"svg": "art/missing_bg.svg"}]},
    "button": {"svg": "art/missing_button.svg"},
    "fine": {"svg": "art/fine.svg"}
  }})",
              &shapes, problems);
  lib.link(problems);
  // Each broken file is reported once, under the first symbol that uses it.
  ASSERT_EQ(problems.size(), 2u);
  // Reports come in the order of symbol names, not of the text: button before other. For the same
  // reason the shared background is reported under other, although stage is written first and uses
  // it too.
  EXPECT_EQ(problems[0],
            "symbols/a.json: symbol 'button': drawing 'art/missing_button.svg' is missing or "
            "broken; it shows blank");
  EXPECT_NE(problems[1].find("symbol 'other': drawing 'art/missing_bg.svg' is missing"),
            std::string::npos)
      << problems[1];
  for (const char* name : {"stage", "other", "button", "fine"}) EXPECT_TRUE(lib.find(name)) << name;
  // Empty bounds are what make a drawing blank; the runtime checks below all follow from them.
  EXPECT_TRUE(lib.find("button")->bounds.empty());

  Trace trace;
  FakeSound sound;
  Runtime rt(lib, sound, &shapes, trace, "assets");
  rt.setRoot("stage");
  auto btn = rt.root()->child("btn");
  ASSERT_TRUE(btn);  // still an element that logic and the driver can reach
  EXPECT_TRUE(btn->stageBounds().empty());
  EXPECT_EQ(rt.targetAt({10, 10}), rt.root()->child("ok").get());
  EXPECT_TRUE(rt.root()->child("ok")->hitTestPoint({10, 10}));
  // Not even its own origin hits a blank drawing.
  EXPECT_FALSE(btn->hitTestPoint({0, 0}));
}

// The first file added wins, so the order of addFile calls decides which definition counts. The
// second file loses just its door; its bell still loads.
TEST(Library, AClassDefinedTwiceKeepsItsFirstDefinition) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/a.json", R"({"symbols": {"door": {"frames": 2}}})", &shapes, problems);
  lib.addFile("symbols/b.json", R"({"symbols": {"door": {"frames": 5}, "bell": {}}})", &shapes,
              problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "symbols/b.json: symbol 'door': already defined in symbols/a.json; this definition "
            "is skipped");
  // 2 frames from a.json, not the 5 that b.json asks for.
  EXPECT_EQ(lib.find("door")->frames, 2);
  EXPECT_TRUE(lib.find("bell"));
}

// Two placements name nowhere, and the one report names the first of them, child 1 'a'. The stage
// survives with placements that lead to nothing.
TEST(Library, APlacementOfAMissingSymbolIsReportedOnceAndItsHolderLivesOn) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/a.json", R"({"symbols": {
    "stage": {"children": [{"name": "a", "symbol": "nowhere"}, {"name": "b", "symbol": "nowhere"},
                           {"symbol": "broken"}]},
    "broken": {"frames": -1}
  }})",
              &shapes, problems);
  // Placed names are looked up here, not in addFile. So problems[0] is the bad frame count of
  // broken, found while adding, and problems[1] is the missing name, found while linking.
  lib.link(problems);
  // The broken symbol was reported for its own fault; its placement is not reported again.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[1],
            "symbols/a.json: symbol 'stage': child 1 'a' names 'nowhere', which the library lacks");
  EXPECT_TRUE(lib.find("stage"));
}

// A library with a cycle in it. Each symbol in skipped gets a report of its own, so the length of
// that list is also the number of reports expected; says is one of those reports in full.
struct CycleCase {
  const char* json;
  std::vector<std::string> skipped;  // exactly these are taken out
  const char* says;
};

// Every symbol on the cycle is taken out, while holder, which merely places one of them, stays. In
// the second case b shows c on frames 7 to 9 only, so a walk over first frames would miss the
// cycle; the check must follow placements whatever their frames.
TEST(Library, SymbolsThatPlaceThemselvesAreSkippedAndTheRestLives) {
  const CycleCase cases[] = {
      {R"({"symbols": {"loop": {"children": [{"symbol": "loop"}]},
                       "holder": {"children": [{"name": "l", "symbol": "loop"}, {"symbol": "leaf"}]},
                       "leaf": {}}})",
       {"loop"},
       "symbols/c.json: symbol 'loop': places itself (loop > loop); skipped"},
      {R"({"symbols": {"a": {"children": [{"symbol": "b"}]},
                       "b": {"frames": 9, "children": [{"symbol": "leaf", "frames": [1, 2]},
                                                       {"symbol": "c", "frames": [7, 9]}]},
                       "c": {"children": [{"symbol": "a"}]},
                       "holder": {"children": [{"symbol": "a"}, {"symbol": "leaf"}]},
                       "leaf": {}}})",
       {"a", "b", "c"},
       "symbols/c.json: symbol 'b': places itself (a > b > c > a); skipped"},
  };
  for (const CycleCase& c : cases) {
    HalfSquares shapes;
    Library lib;
    std::vector<std::string> problems;
    lib.addFile("symbols/c.json", c.json, &shapes, problems);
    lib.link(problems);
    // Equality also shows that holder's placement of a skipped symbol is not reported on top of
    // the cycle itself.
    ASSERT_EQ(problems.size(), c.skipped.size()) << c.json;
    // Searched for anywhere in the list: in the second case the report for b is one of three, and
    // its place among them is not tested.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.says), problems.end()) << problems[0];
    for (const auto& name : c.skipped) EXPECT_FALSE(lib.find(name)) << name;
    EXPECT_TRUE(lib.find("holder"));
    EXPECT_TRUE(lib.find("leaf"));
    // Making the holder makes what is left, and never recurses.
    Trace trace;
    FakeSound sound;
    Runtime rt(lib, sound, &shapes, trace, "assets");
    rt.setRoot("holder");
    // Holder places two children, one from the cycle and leaf. The first has no symbol any more,
    // so one child is made.
    EXPECT_EQ(rt.root()->children().size(), 1u);
  }
}

// A chain of clips, each placing the next: deep enough, it would overflow the stack when made.
std::string chain(int length) {
  // Builds length + 1 symbols. For length 2 these are c0 placing c1, c1 placing c2, and an empty
  // c2.
  std::string json = R"({"symbols": {)";
  for (int i = 0; i < length; ++i) {
    json += "\"c" + std::to_string(i) + "\": {\"children\": [{\"name\": \"n\", \"symbol\": \"c" +
            std::to_string(i + 1) + "\"}]},";
  }
  // The empty last symbol ends the chain and also closes the JSON: each entry before it ends in a
  // comma, which needs something to follow. With length 0 it is the sole symbol, c0.
  json += "\"c" + std::to_string(length) + "\": {}}}";
  return json;
}

// The chain is c0 to c10000. Counted from its end, c9937 to c10000 are 64 levels, so c9936 would
// be the 65th and is cut. That leaves c9935 without a child, and the count starts again from
// there: the next cut is c9871, then c9806, down to c56. That makes 153 cuts, and the placements
// left pointing at a cut clip add no reports.
TEST(Library, ClipsNestedTooDeeplyAreCutWhereTheyPassTheLimit) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/deep.json", chain(10000), &shapes, problems);
  lib.link(problems);
  // From the deep end, every 65th clip would pass 64 levels: those are cut, and each report
  // names one, the first c9936.
  ASSERT_EQ(problems.size(), 153u);
  EXPECT_EQ(problems[0],
            "symbols/deep.json: symbol 'c9936': places clips nested more than 64 deep; skipped");
  EXPECT_FALSE(lib.find("c9936"));
  EXPECT_TRUE(lib.find("c9935"));
  Trace trace;
  FakeSound sound;
  Runtime rt(lib, sound, &shapes, trace, "assets");
  // The top of the last whole run, the deepest nesting that the library lets through.
  rt.setRoot("c9937");
  int depth = 0;
  // Each clip in the chain has one child at most, so following the first child visits the whole
  // run.
  for (DisplayObject* at = rt.root(); !at->children().empty(); at = at->children()[0].get()) {
    ++depth;
  }
  // 63 steps down from the root, which with the root itself makes the 64 levels allowed.
  EXPECT_EQ(depth, 63);
}

// The runtime keeps a limit of its own, 256 levels, apart from the 64 that link enforces. Here
// link is left out on purpose, so a symbol that places itself reaches setRoot, which must still
// return, with one report rather than one for each level.
TEST(Library, TheRuntimeNeverNestsPastItsLimitEvenUnchecked) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/loop.json", R"({"symbols": {"loop": {"children": [{"symbol": "loop"}]}}})",
              &shapes, problems);  // not linked: the cycle is still in
  Trace trace;
  FakeSound sound;
  Runtime rt(lib, sound, &shapes, trace, "assets");
  rt.setRoot("loop");
  ASSERT_EQ(rt.problems().size(), 1u);
  EXPECT_EQ(rt.problems()[0],
            "symbols/loop.json: symbol 'loop': children nested more than 256 deep are left out");
}

// Three states of the assets folder in turn: absent, present but without timeline files, and
// holding one good file among four that must not be read. Library::load finds the files itself, so
// these tests need a real folder on the disk.
TEST(Library, TimelineFilesThatCannotBeReadAreReportedByName) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("rg_library_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, as the first check needs the
  // folder to be absent.
  fs::remove_all(dir);
  HalfSquares shapes;
  std::vector<std::string> problems;
  Library::load(dir.string(), &shapes, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("cannot read the symbol folder"), std::string::npos) << problems[0];

  fs::create_directories(dir / "symbols");
  // Cleared before each load, so that each count covers that load alone.
  problems.clear();
  Library::load(dir.string(), &shapes, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("no timeline files"), std::string::npos) << problems[0];

  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // load reads it.
  std::ofstream(dir / "symbols/good.json") << R"({"symbols": {"stage": {}}})";
  // A folder whose name ends like a timeline file: the name alone must not decide what gets
  // opened.
  fs::create_directory(dir / "symbols/folder.json");
  std::ofstream(dir / "symbols/huge.json") << "{";
  // 16 x 1048576 + 1 = 16777217 bytes, one more than the limit, so the check is made at its very
  // edge.
  fs::resize_file(dir / "symbols/huge.json", (16u << 20) + 1);
  // Neither waited on nor read.
  test::PipeWithWriter pipe(dir / "symbols/pipe.json", R"({"symbols": {"piped": {}}})");
  // Without a real pipe the case below would prove nothing.
  ASSERT_TRUE(pipe.ok());
  test::linkToZero(dir / "symbols/zero.json");
  problems.clear();
  Library lib = Library::load(dir.string(), &shapes, problems);
  // One report for each bad file, in the order of their names, and none for good.json. The link to
  // the device is judged by what it leads to.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "symbols/folder.json: cannot be read: it is a folder",
                          "symbols/huge.json: is 16777217 bytes, larger than the 16 MiB a "
                          "timeline file may be; skipped",
                          "symbols/pipe.json: cannot be read: it is a named pipe, not a file",
                          "symbols/zero.json: cannot be read: it is a character device, not a "
                          "file"}));
  // The pipe's writer sends a valid library, so finding piped here would mean that the pipe had
  // been opened and read.
  EXPECT_FALSE(lib.find("piped"));
  EXPECT_TRUE(lib.find("stage"));
  // The pipe object is still alive at this point. Its destructor removes the path once more, which
  // does nothing when the path is already gone.
  fs::remove_all(dir);
}

// A wrong symbol costs that symbol, while a file that is not JSON is lost whole. Neither touches
// good, which came from the earlier file. The first report is for bad's frame count, hence the
// look at the second.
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

// The one test here that reads a timeline in full: labels, placements, keys, origins and text.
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
  // The message is built only when the check fails, so problems[0] is not touched while the list
  // is empty.
  ASSERT_TRUE(problems.empty()) << problems[0];
  const Symbol* door = lib.find("door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->frameOf("open"), 11);
  EXPECT_EQ(door->labelAt(11), "open");
  ASSERT_EQ(door->placements.size(), 2u);
  // A drawing placed directly becomes a symbol of its own, named by its path after "svg:", so
  // every placement refers to a symbol.
  EXPECT_EQ(door->placements[0].symbol, "svg:art/frame.svg");
  EXPECT_NE(lib.find("svg:art/frame.svg"), nullptr);
  const Placement& leaf = door->placements[1];
  EXPECT_DOUBLE_EQ(leaf.base.scaleX, 2);
  // The keys are at frames 2 and 11, nine frames apart. Frame 6 is four frames in, which gives -70
  // x 4 / 9, about -31.1. Frames are those of the door's timeline, not counted from the
  // placement's start.
  EXPECT_NEAR(leaf.stateAt(6).rotation, -70 * 4 / 9.0, 1e-9);
  // After the last key its value holds.
  EXPECT_DOUBLE_EQ(leaf.stateAt(15).rotation, -70);
  const Symbol* l = lib.find("leaf");
  // The origin is subtracted from the drawing's own box of 0 to 100: x0 is 0 - 50, and y1 is 100 -
  // 10.
  EXPECT_DOUBLE_EQ(l->bounds.x0, -50);
  EXPECT_DOUBLE_EQ(l->bounds.y1, 90);
  EXPECT_EQ(lib.find("status")->text.color, 0xff8800u);
}

// A drawing's bleed: the drawings that continue it past the stage's edges, each placed by its own
// origin as the drawing is; and a clip may bleed as drawn. A wrong bleed is reported and dropped,
// and its symbol shows without one.
TEST(Library, ReadsABleedAndDropsAWrongOneKeepingItsSymbol) {
  HalfSquares shapes;
  Library lib;
  std::vector<std::string> problems;
  lib.addFile("symbols/a.json", R"({"symbols": {
    "sky": {"svg": "art/sky.svg", "bleed": [{"svg": "art/sky_left.svg", "origin": [820, 0]},
                                            {"svg": "art/sky_top.svg", "origin": [0, 1690]}]},
    "houses": {"children": [{"svg": "art/house.svg"}], "bleed": true},
    "plain": {"svg": "art/plain.svg", "bleed": false}
  }})",
              &shapes, problems);
  ASSERT_TRUE(problems.empty()) << problems[0];
  const Symbol* sky = lib.find("sky");
  ASSERT_EQ(sky->bleed.size(), 2u);
  EXPECT_FALSE(sky->bleeds);  // its pieces show past the stage, not the drawing itself
  EXPECT_EQ(sky->bleed[0].svg, "art/sky_left.svg");
  // The piece's left edge is 0 - 820: its own origin moves it, just as a symbol's origin moves its
  // drawing.
  EXPECT_DOUBLE_EQ(sky->bleed[0].bounds.x0, -820);  // HalfSquares: 100 x 100 at the origin
  EXPECT_DOUBLE_EQ(sky->bleed[1].bounds.y0, -1690);
  EXPECT_TRUE(lib.find("houses")->bleeds);
  EXPECT_FALSE(lib.find("plain")->bleeds);

  // Unlike the faults in the first test, each of these leaves x in the library.
  const BadCase cases[] = {
      {R"({"symbols": {"x": {"svg": "art/a.svg", "bleed": 3}}})",
       "'bleed' must be true, false or a list of drawings"},
      {R"({"symbols": {"x": {"children": [], "bleed": [{"svg": "art/b.svg"}]}}})",
       "'bleed' is a list of drawings, which only a drawing has"},
      {R"({"symbols": {"x": {"svg": "art/a.svg", "bleed": [{"origin": [1, 2]}]}}})",
       "'bleed' drawing 1 gives no 'svg'"},
      {R"({"symbols": {"x": {"svg": "art/a.svg", "bleed": [{"svg": "art/b.svg",
          "origin": [0, 1e300]}]}}})",
       "'bleed' drawing 1: 'y' is 1e+300"},
      {R"({"symbols": {"x": {"svg": "art/a.svg", "bleed": [{"svg": "../b.svg"}]}}})",
       "'bleed' drawing 1: drawing path '../b.svg' must stay inside the assets folder"},
  };
  for (const auto& c : cases) {
    Library bad;
    std::vector<std::string> said;
    bad.addFile("symbols/bad.json", c.json, &shapes, said);
    ASSERT_EQ(said.size(), 1u) << c.json;
    EXPECT_NE(said[0].find("symbols/bad.json: symbol 'x'"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
    const Symbol* x = bad.find("x");
    ASSERT_NE(x, nullptr) << c.json;  // it shows, without its bleed
    EXPECT_TRUE(x->bleed.empty());
    EXPECT_FALSE(x->bleeds);
  }
  // More pieces than a bleed may have.
  std::string many = R"({"symbols": {"x": {"svg": "art/a.svg", "bleed": [)";
  // 17 pieces, one more than allowed. The comma goes before each piece but the first.
  for (int i = 0; i < 17; ++i) many += std::string(i ? "," : "") + R"({"svg": "art/p.svg"})";
  Library bad;
  std::vector<std::string> said;
  bad.addFile("symbols/bad.json", many + "]}}}", &shapes, said);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("has 17 drawings, more than 16"), std::string::npos) << said[0];
  // A list that is too long is dropped whole, not cut to its first 16.
  EXPECT_TRUE(bad.find("x")->bleed.empty());
  // A piece that is missing shows blank, as any drawing does; the rest of the bleed stays.
  Library gap;
  said.clear();
  gap.addFile("symbols/a.json", R"({"symbols": {"x": {"svg": "art/a.svg", "bleed": [
    {"svg": "art/missing_left.svg"}, {"svg": "art/right.svg"}]}}})",
              &shapes, said);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("drawing 'art/missing_left.svg' is missing or broken"), std::string::npos)
      << said[0];
  // The blank piece keeps its place in the list, so the pieces after it keep their index.
  ASSERT_EQ(gap.find("x")->bleed.size(), 2u);
  EXPECT_TRUE(gap.find("x")->bleed[0].bounds.empty());
}

}  // namespace
}  // namespace rg::test
