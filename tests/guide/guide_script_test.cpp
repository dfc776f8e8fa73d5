// The guide's timelines as shipped: every line of the two scripts stands on the frame that the
// script gives it (the frames decide what a touch reaches), and the clips whose frames the line
// gate reads have the shapes it relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/library.h"
#include "tests/engine/fixture.h"

namespace rg {
namespace {

struct Line {
  const char* id;
  int frame;
};

// The vehicles' topics, on the guide clip.
constexpr Line kTopicLines[] = {
    {"RC_01", 30},  {"RC_02", 42},     {"RC_03", 54},  {"RC_04", 66},     {"RC_05", 78},
    {"RC_06", 91},  {"RC_06_01", 103}, {"RC_07", 117}, {"RC_07_01", 129}, {"LG_01", 160},
    {"LG_02", 172}, {"LG_03", 184},    {"LG_04", 196}, {"LG_05", 208},    {"LG_05_01", 218},
    {"LG_06", 230}, {"LG_06_01", 242}, {"LG_07", 256}, {"LG_08", 269},    {"HR_01", 301},
    {"HR_02", 313}, {"HR_03", 325},    {"HR_04", 337}, {"HR_05", 349},
};

// The general lines, on `ogolne`: the two chains first, then one line every ten frames.
constexpr Line kGeneralLines[] = {
    {"OG_01", 2},   {"OG_01_01", 10}, {"OG_01_02", 21}, {"OG_02", 33},  {"OG_02_01", 43},
    {"OG_03", 54},  {"OG_04", 64},    {"OG_05", 74},    {"OG_06", 84},  {"OG_07", 94},
    {"OG_08", 104}, {"OG_09", 114},   {"OG_10", 124},   {"OG_11", 134}, {"OG_12", 144},
    {"OG_13", 154}, {"OG_14", 164},   {"OG_15", 174},   {"OG_16", 184}, {"OG_17", 194},
    {"OG_18", 204}, {"OG_19", 214},   {"OG_20", 224},   {"OG_21", 234}, {"OG_22", 244},
    {"OG_23", 254}, {"OG_24", 264},   {"OG_25", 274},   {"OG_26", 284}, {"OG_27", 294},
    {"OG_28", 304}, {"OG_29", 314},   {"OG_30", 324},   {"OG_31", 334}, {"OG_32", 344},
    {"OG_33", 354}, {"OG_34", 364},   {"OG_35", 374},   {"OG_36", 384},
};

class GuideScript : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(RG_ASSETS_DIR) + "/symbols/guide.json");
    std::stringstream text;
    text << in.rdbuf();
    library.addFile("guide.json", text.str(), &shapes, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
  }
  const Symbol& symbol(const char* name) {
    const Symbol* s = library.find(name);
    EXPECT_TRUE(s) << name;
    static const Symbol none;
    return s ? *s : none;
  }

  test::HalfSquares shapes;
  std::vector<std::string> problems;
  Library library;
};

TEST_F(GuideScript, EveryLineStandsOnItsFrame) {
  for (const auto& [clip, lines, count] :
       {std::tuple{"bazo_types", kTopicLines, std::size(kTopicLines)},
        std::tuple{"ogolne", kGeneralLines, std::size(kGeneralLines)}}) {
    const Symbol& s = symbol(clip);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(s.frameOf(lines[i].id), lines[i].frame) << clip << " " << lines[i].id;
    }
    // No line the script does not know: every label is one of the table's.
    EXPECT_EQ(s.labels.size(), count) << clip;
  }
  EXPECT_EQ(std::size(kTopicLines) + std::size(kGeneralLines), 63u);
}

TEST_F(GuideScript, TheClipsEndWhereTheScriptsNeedThem) {
  // The guide clip's last frame is a loop-back, so playing never wraps it to its start; a touch
  // on `ogolne`'s last stop frame, 393, wraps it to frame 1 at once.
  EXPECT_EQ(symbol("bazo_types").frames, 361);
  EXPECT_EQ(symbol("ogolne").frames, 393);
}

TEST_F(GuideScript, TheMouthAndTheSwitchHaveTheFramesTheGateReads) {
  const Symbol& mouth = symbol("usta");
  EXPECT_EQ(mouth.frameOf("mowi"), 2);
  EXPECT_EQ(mouth.frameOf("zamyka"), 59);
  const int loop = mouth.frameOf("znowu");
  EXPECT_GT(loop, 2);
  EXPECT_LT(loop, 59);  // the talking loop never reaches the closing frames
  // From 59 round to rest at frame 1 well within the 1.8 s before the next title line.
  EXPECT_LT(mouth.frames - 59 + 1, 108 / 2);
  const Symbol& sw = symbol("bazokontrol");
  const int off = sw.frameOf("wylaczony");
  EXPECT_GE(off, 2);
  EXPECT_LT(off, 39);        // the off stretch from 2 rests before the on stretch begins
  EXPECT_GT(sw.frames, 39);  // the on stretch from 39 plays through and wraps to frame 1
  EXPECT_EQ(symbol("kontrol").frames, 2);
  EXPECT_EQ(symbol("pulsbazoa").frames, 175);
  EXPECT_EQ(symbol("ikonabazoa").frames, 2);
}

}  // namespace
}  // namespace rg
