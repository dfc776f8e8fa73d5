// The opening parts on the real app, checked against their table, assets/parts/toggles.json: every
// door, trunk and hood of the three vehicles opens with its sound at its frame and its line, rests
// open at frame 61, closes with its sound at its frame (and, for hoods, a line), and comes to rest
// closed; a touch while it moves does nothing. The fire engine's engine cover, and its roller
// shutters. Then the table itself: what a wrong row or a broken file costs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "garage/toggle_table.h"
#include "tests/garage/garage_app.h"

namespace rg::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const std::string kBody = "samochody.calosc.samochod.";
const char* const kBodies[] = {"police_dodge", "colorado_full", "Sterling_fire"};
constexpr const char* kCover = "sterling_fire_silnik";

// The table as the file spells it, read here on its own so that the app's reading is checked too.
json table() {
  std::ifstream in(fs::path(RG_ASSETS_DIR) / "parts/toggles.json");
  json doc = json::parse(in, nullptr, false);
  EXPECT_TRUE(doc.is_object() && doc["toggles"].is_array()) << "the shipped table reads";
  return doc.is_object() ? doc["toggles"] : json::array();
}

int vehicleOf(const json& row) {
  for (int v = 0; v < 3; ++v) {
    if (row["body"] == kBodies[v]) return v + 1;
  }
  ADD_FAILURE() << "a row of no body: " << row.dump();
  return 1;
}

// A line as the guide hears it: the clip that holds it (a path from the main stage) goes to its
// label, and its file plays.
struct Line {
  std::string id;
  std::string clip;
  std::string heard;
};
Line line(const json& id) {
  const std::string s = id.get<std::string>();
  const bool general = s.rfind("OG_", 0) == 0;
  return {s, general ? "samochody.bazo.ogolne" : "samochody.bazo",
          "play sound/gadanie/" + s + ".mp3"};
}

std::string played(const json& move) {
  return "play " + move["sound"].get<std::string>();
}

TEST(OpeningParts, EachOpensAndClosesWithItsSoundsAtItsFramesAndItsLines) {
  int toggles = 0;
  for (const json& row : table()) {
    if (row["class"] == kCover) continue;
    ++toggles;
    const std::string name = row["name"].get<std::string>();
    SCOPED_TRACE(name + " of " + row["body"].get<std::string>());
    GarageApp g;
    g.show(vehicleOf(row));
    const std::string part = kBody + name;
    const bool own = row["button"].is_null();
    const std::string open = own ? part + ".btn1" : kBody + row["button"].get<std::string>();
    const std::string close = own ? part + ".btn2" : open;
    const int k = row["open"]["frame"], m = row["close"]["frame"];
    ASSERT_EQ(g.frame(part), 1);
    EXPECT_FALSE(own && g.el(close)) << "an own close button is offered while closed";
    g.forget();

    const std::uint64_t opened = g.now();
    ASSERT_TRUE(g.down(open));
    const Line asked = line(row["open"]["line"]);
    EXPECT_EQ(g.when(asked.heard), std::vector<std::uint64_t>{opened});
    EXPECT_EQ(g.clip(asked.clip)->currentLabel(), asked.id);
    g.ticks(20);
    // while it moves: the body button is not answered, and the own buttons are not there
    if (!own) {
      g.down(open);
    } else {
      EXPECT_FALSE(g.el(open));
      EXPECT_FALSE(g.el(close));
    }
    g.ticks(39);
    EXPECT_EQ(g.frame(part), 61);
    EXPECT_FALSE(g.playing(part));
    // touched on frame 2, it reaches frame F at the touch's tick + F - 2
    EXPECT_EQ(g.when(played(row["open"])), std::vector<std::uint64_t>{opened + k - 2});
    EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u);
    EXPECT_FALSE(own && g.el(open)) << "an own open button is offered while open";

    g.ticks(30);
    const std::uint64_t closing = g.now();
    ASSERT_TRUE(g.down(close));
    if (!row["close"]["line"].is_null()) {
      EXPECT_EQ(g.when(line(row["close"]["line"]).heard), std::vector<std::uint64_t>{closing});
    } else {
      EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u) << "a line on closing";
    }
    const int last = g.clip(part)->totalFrames();
    g.ticks(last - 62);
    EXPECT_EQ(g.frame(part), last);
    EXPECT_EQ(g.when(played(row["close"])), std::vector<std::uint64_t>{closing + m - 62});
    g.ticks(1);
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_FALSE(g.playing(part));
    // at rest again, the next touch is answered
    ASSERT_TRUE(g.down(open));
    EXPECT_EQ(g.frame(part), 2);
  }
  EXPECT_EQ(toggles, 16) << "every door, trunk and hood of the three vehicles has its row";
}

TEST(OpeningParts, ShuttersRollUpAndReverseFromWhereTheyAre) {
  struct Shutter {
    const char* name;
    double openY;
    int openTicks;
  };
  for (const Shutter& s : {Shutter{"roleta1", -172, 90}, Shutter{"roleta2", -104, 78}}) {
    SCOPED_TRACE(s.name);
    GarageApp g;
    g.show(3);
    const std::string part = kBody + "rolety." + s.name;
    g.forget();
    const std::uint64_t t0 = g.now();
    ASSERT_TRUE(g.down(part + ".btn1"));
    EXPECT_EQ(g.frame(part), 2);  // at once: the movement is the tween alone
    EXPECT_EQ(g.when("play sound/roletaotw.mp3"), std::vector<std::uint64_t>{t0});
    EXPECT_EQ(g.when("play sound/gadanie/OG_04.mp3"), std::vector<std::uint64_t>{t0});
    EXPECT_FALSE(g.el(part + ".btn1"));
    g.ticks(s.openTicks);
    EXPECT_NEAR(g.el(part + ".roleta")->y(), s.openY, 1e-6);

    // down again, and up again before it is down: it turns back from where it is
    ASSERT_TRUE(g.down(part + ".btn2"));
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_EQ(g.when("play sound/roletazam.mp3"), std::vector<std::uint64_t>{g.now()});
    EXPECT_EQ(g.when("play sound/gadanie/OG_03.mp3"), std::vector<std::uint64_t>{g.now()});
    g.ticks(30);
    const double y = g.el(part + ".roleta")->y();
    EXPECT_GT(y, s.openY + 1);
    EXPECT_LT(y, -1);
    ASSERT_TRUE(g.down(part + ".btn1"));
    g.ticks(1);
    EXPECT_LT(g.el(part + ".roleta")->y(), y) << "it rolls up again from where it was";
    g.ticks(s.openTicks);
    EXPECT_NEAR(g.el(part + ".roleta")->y(), s.openY, 1e-6);
    EXPECT_EQ(g.when("play sound/roletaotw.mp3").size(), 2u);
  }
}

// A fast child reverses a shutter again and again while it rolls: one rolling sound of the
// shutter plays at a time, each cutting the one before.
TEST(OpeningParts, ShutterReversalsPlayOneRollingSoundAtATime) {
  GarageApp g({{"roletaotw.mp3", 1.6}, {"roletazam.mp3", 1.6}});
  g.show(3);
  const std::string part = kBody + "rolety.roleta1";
  auto rolling = [&] {
    int n = 0;
    for (const auto& ch : g.runtime().sound().playing()) {
      n += ch->path() == "sound/roletaotw.mp3" || ch->path() == "sound/roletazam.mp3";
    }
    return n;
  };
  g.forget();
  for (int i = 0; i < 16; ++i) {
    ASSERT_TRUE(g.down(part + (i % 2 == 0 ? ".btn1" : ".btn2")));
    EXPECT_EQ(rolling(), 1) << "reversal " << i;
    g.ticks(5);
  }
  EXPECT_EQ(g.when("play sound/roletaotw.mp3").size(), 8u);
  EXPECT_EQ(g.when("play sound/roletazam.mp3").size(), 8u);
}

TEST(OpeningParts, TheEngineCoverCarriesTheLightsAndTheirSwitch) {
  json row;
  for (const json& r : table()) {
    if (r["class"] == kCover) row = r;
  }
  ASSERT_TRUE(row.is_object()) << "the engine cover has its row";
  GarageApp g;
  g.show(3);
  const std::string cover = kBody + row["name"].get<std::string>();
  auto light1 = g.clip(cover + ".swiatlo1");
  auto light2 = g.clip(cover + ".swiatlo2");
  ASSERT_TRUE(light1 && light2);
  EXPECT_EQ(g.frame(cover), 2);
  EXPECT_EQ(light1->alpha(), 0);
  EXPECT_NEAR(g.el(cover + ".btnswiatla")->y(), -220, 1e-9);

  // the lights on, while the cover rests closed
  g.forget();
  ASSERT_TRUE(g.down(cover + ".btnswiatla"));
  EXPECT_EQ(g.when("play sound/gadanie/OG_09.mp3"), std::vector<std::uint64_t>{g.now()});
  g.ticks(6);
  EXPECT_EQ(light1->alpha(), 1);
  EXPECT_EQ(light2->alpha(), 1);

  // opening: the switch goes out of reach, the lights follow the cover, still lit; touched on
  // frame 2, it plays on from 3
  const std::uint64_t opened = g.now();
  ASSERT_TRUE(g.down(cover + ".btn1"));
  EXPECT_EQ(g.when(line(row["open"]["line"]).heard), std::vector<std::uint64_t>{opened});
  EXPECT_NEAR(g.el(cover + ".btnswiatla")->y(), -2220, 1e-9);
  EXPECT_LT(g.el(cover + ".btnswiatla")->stageBounds().y1, 0) << "wholly off the stage";
  EXPECT_TRUE(light1->isPlaying());
  g.ticks(59);
  EXPECT_EQ(g.frame(cover), 62);
  EXPECT_EQ(light1->currentFrame(), 62);
  EXPECT_FALSE(light1->isPlaying());
  EXPECT_EQ(light1->alpha(), 1);
  const int k = row["open"]["frame"], m = row["close"]["frame"];
  EXPECT_EQ(g.when(played(row["open"])), std::vector<std::uint64_t>{opened + k - 3});
  EXPECT_NEAR(g.el(cover + ".btnswiatla")->y(), -2220, 1e-9);

  // closing from 63: round to the closed rest at 2, the switch back within reach
  const std::uint64_t closing = g.now();
  ASSERT_TRUE(g.down(cover + ".btn2"));
  EXPECT_EQ(g.when(line(row["close"]["line"]).heard), std::vector<std::uint64_t>{closing});
  g.ticks(28);
  EXPECT_EQ(g.when(played(row["close"])), std::vector<std::uint64_t>{closing + m - 63});
  EXPECT_EQ(g.frame(cover), 2);
  EXPECT_FALSE(g.playing(cover));
  EXPECT_NEAR(g.el(cover + ".btnswiatla")->y(), -220, 1e-9);
  g.ticks(2);
  EXPECT_EQ(light1->currentFrame(), 1);
  EXPECT_FALSE(light1->isPlaying());
  EXPECT_EQ(light1->alpha(), 1);

  // the switch turns them off, with no line, and on again
  g.forget();
  ASSERT_TRUE(g.down(cover + ".btnswiatla"));
  g.ticks(6);
  EXPECT_EQ(light1->alpha(), 0);
  EXPECT_EQ(light2->alpha(), 0);
  EXPECT_TRUE(g.when("play sound/gadanie/").empty());
  ASSERT_TRUE(g.down(cover + ".btnswiatla"));
  g.ticks(6);
  EXPECT_EQ(light1->alpha(), 1);
}

// A sound that the table names but the assets lack would only be silent; the shipped table reads
// without a problem and names sounds that are there.
TEST(ToggleTable, TheShippedTableReadsCleanlyAndItsSoundsExist) {
  std::vector<std::string> problems;
  const ToggleTable t = readToggleTable(RG_ASSETS_DIR, problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_TRUE(t.read);
  EXPECT_EQ(t.rows.size(), table().size());
  for (const ToggleRow& row : t.rows) {
    for (const ToggleMove* m : {&row.open, &row.close}) {
      EXPECT_TRUE(fs::is_regular_file(fs::path(RG_ASSETS_DIR) / m->sound))
          << row.cls << ": " << m->sound;
    }
  }
}

// What a wrong table or row says, and what it costs: a text that does not parse, the whole table;
// a wrong row, only itself.
TEST(ToggleTable, AWrongRowIsSaidAndCostsOnlyItself) {
  const std::string good =
      R"({"class": "ok", "open": {"sound": "sound/a.mp3", "frame": 4, "line": "OG_05"},
          "close": {"sound": "sound/b.mp3", "frame": 70}})";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> problems;
    std::size_t rows;
  };
  auto rows = [&](const std::string& bad) { return R"({"toggles": [)" + bad + ", " + good + "]}"; };
  auto part = [](const std::string& cls, const std::string& wrong) {
    return "t.json: part '" + cls + "': " + wrong + "; it stays closed and silent";
  };
  const std::string sound = R"("open" needs "sound", a file in the sound folder ("sound/..."))";
  const Case cases[] = {
      {"not JSON", "{\"toggles\": [", {"t.json: not valid JSON"}, 0},
      {"no list", R"({"parts": []})", {R"(t.json: expected an object with "toggles", a list)"}, 0},
      {"a row without its class",
       rows(R"({"open": {}})"),
       {R"(t.json: row 1: expected an object with "class", a class name)"},
       1},
      {"a sound out of the assets",
       rows(R"({"class": "x", "open": {"sound": "../x.mp3"}})"),
       {part("x", sound)},
       1},
      {"a sound climbing out",
       rows(R"({"class": "x", "open": {"sound": "sound/../../x.mp3"}})"),
       {part("x", sound)},
       1},
      {"an absolute sound",
       rows(R"({"class": "x", "open": {"sound": "/etc/passwd"}})"),
       {part("x", sound)},
       1},
      {"a frame that is no whole number",
       rows(R"({"class": "x", "open": {"sound": "sound/a.mp3", "frame": 4.5}})"),
       {part("x", R"("open" needs "frame", a whole frame number from 1 to 100000)")},
       1},
      {"a frame past any timeline",
       rows(R"({"class": "x", "open": {"sound": "sound/a.mp3", "frame": 100001}})"),
       {part("x", R"("open" needs "frame", a whole frame number from 1 to 100000)")},
       1},
      {"no closing",
       rows(R"({"class": "x", "open": {"sound": "sound/a.mp3", "frame": 4}})"),
       {part("x", R"(needs "close", an object)")},
       1},
      {"a button that is no name",
       rows(R"({"class": "x", "button": 3, "open": {"sound": "sound/a.mp3", "frame": 4}})"),
       {part("x", R"("button" must be the name of a button of its body, or null)")},
       1},
      {"a line that is no name",
       rows(R"({"class": "x", "open": {"sound": "sound/a.mp3", "frame": 4, "line": 5}})"),
       {part("x", R"("open": "line" must be a guide line's identifier, or null)")},
       1},
      {"a class given twice",
       rows(good),
       {"t.json: part 'ok': given twice; the first row stays"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    const ToggleTable t = parseToggleTable(c.text, "t.json", problems);
    EXPECT_EQ(problems, c.problems);
    ASSERT_EQ(t.rows.size(), c.rows);
    if (c.rows) {
      const ToggleRow* ok = t.find("ok");
      ASSERT_TRUE(ok);
      EXPECT_EQ(ok->open.sound, "sound/a.mp3");
      EXPECT_EQ(ok->open.frame, 4);
      EXPECT_EQ(ok->open.line, "OG_05");
      EXPECT_EQ(ok->close.frame, 70);
      EXPECT_EQ(ok->close.line, "");
      EXPECT_EQ(ok->button, "");
    }
  }
}

// The shipped assets with the table removed or changed; the rest linked in.
class ChangedTable {
 public:
  explicit ChangedTable(const char* tag)
      : dir_(fs::temp_directory_path() /
             ("rg_toggles_" + std::string(tag) + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "parts");
    for (const char* part : {"art", "sound", "symbols"}) {
      fs::create_directory_symlink(fs::path(RG_ASSETS_DIR) / part, dir_ / part);
    }
  }
  ~ChangedTable() { fs::remove_all(dir_); }
  void write(const std::string& text) const { std::ofstream(dir_ / "parts/toggles.json") << text; }
  std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

// What the app said, but for the sounds that the test's sound back end lacks.
std::vector<std::string> said(GarageApp& g) {
  std::vector<std::string> out;
  std::istringstream in(g.diagnostics());
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("assets: sound '", 0) != 0) out.push_back(l);
  }
  return out;
}

TEST(ToggleTable, WithoutItTheDoorsStayClosedAndSilentAndOneLineSaysWhy) {
  for (const char* broken : {"", "{\"toggles\": [{\"class\": "}) {
    SCOPED_TRACE(*broken ? "broken" : "missing");
    ChangedTable assets(*broken ? "broken" : "missing");
    if (*broken) assets.write(broken);
    GarageApp g({}, assets.dir());
    g.show(1);
    const std::vector<std::string> lines = said(g);
    ASSERT_EQ(lines.size(), 1u) << g.diagnostics();
    EXPECT_EQ(lines[0].rfind("assets: parts/toggles.json: ", 0), 0u) << lines[0];
    g.forget();
    EXPECT_TRUE(g.down(kBody + "btndrzwileweprzod"));
    EXPECT_TRUE(g.down(kBody + "btnsilnik"));
    g.ticks(90);
    EXPECT_EQ(g.frame(kBody + "drzwi_przednie_lewe"), 1);
    EXPECT_EQ(g.frame(kBody + "silnik"), 1);
    EXPECT_TRUE(g.when("play sound/").empty()) << "no door sound, no line";
    // what the table does not hold still works
    EXPECT_TRUE(g.down(kBody + "btnswiatla"));
    g.ticks(10);
    EXPECT_EQ(g.frame(kBody + "swiatla"), 7);
  }
}

TEST(ToggleTable, ARowThatDoesNotFitItsPartStillsThatPartAlone) {
  json rows = table();
  for (json& row : rows) {
    if (row["class"] == "police_dodge_bagaznik") row["open"]["frame"] = 61;  // the open rest
  }
  ChangedTable assets("unfit");
  assets.write(json{{"toggles", rows}}.dump());
  GarageApp g({}, assets.dir());
  g.show(1);
  EXPECT_EQ(said(g),
            std::vector<std::string>{
                "assets: parts/toggles.json: part 'police_dodge_bagaznik': the opening sound's "
                "frame 61 lies outside its opening, frames 2 to 60; it stays closed and silent"});
  g.forget();
  EXPECT_TRUE(g.down(kBody + "btnbagaznik"));
  EXPECT_TRUE(g.down(kBody + "btndrzwileweprzod"));
  g.ticks(70);
  EXPECT_EQ(g.frame(kBody + "bagaznik"), 1);
  EXPECT_EQ(g.frame(kBody + "drzwi_przednie_lewe"), 61);
  EXPECT_EQ(g.when("play sound/drzwi_open2.mp3").size(), 1u);
}

}  // namespace
}  // namespace rg::test
