// The opening parts on the real app, one table: every door, trunk and hood of the three vehicles
// opens with its sound at its frame K and its line, rests open at frame 61, closes with its sound
// at frame M (and, for hoods, a line), and comes to rest closed; a touch while it moves does
// nothing. Then the fire engine's roller shutters and its engine cover with its lights.
#include <gtest/gtest.h>

#include "tests/garage/garage_app.h"

namespace rg::test {
namespace {

struct Toggle {
  int vehicle;
  const char* part;    // instance name in the body
  const char* button;  // the body's button, or null: the part's own btn1 and btn2
  const char* openSound;
  int k;
  const char* closeSound;
  int m;
  const char* openLine;   // clip:line, the clip as a path from the garage
  const char* closeLine;  // or null
};

constexpr Toggle kToggles[] = {
    {1, "bagaznik", "btnbagaznik", "drzwi_open1", 4, "drzwi_close5", 78, "bazo.ogolne:OG_14",
     nullptr},
    {1, "drzwi_przednie_lewe", "btndrzwileweprzod", "drzwi_open2", 11, "drzwi_close4", 76,
     "bazo.ogolne:OG_05", nullptr},
    {1, "drzwi_przednie_prawe", "btndrzwipraweprzod", "drzwi_open2", 11, "drzwi_close4", 76,
     "bazo.ogolne:OG_05", nullptr},
    {1, "drzwi_tylne_lewe", "btndrzwilewetyl", "drzwi_open2", 11, "drzwi_close4", 76,
     "bazo.ogolne:OG_05", nullptr},
    {1, "drzwi_tylne_prawe", "btndrzwiprawetyl", "drzwi_open2", 11, "drzwi_close4", 76,
     "bazo.ogolne:OG_05", nullptr},
    {1, "silnik", "btnsilnik", "silnik_open1", 6, "silnik_close1", 79, "bazo.ogolne:OG_15",
     "bazo.ogolne:OG_16"},
    {2, "bagaznik", "btnbagaznik", "drzwi_open5", 5, "drzwi_close6", 70, "bazo:LG_08", nullptr},
    {2, "drzwi_przednie_lewe", "btndrzwileweprzod", "drzwi_open2", 2, "drzwi_close4", 75,
     "bazo.ogolne:OG_05", nullptr},
    {2, "drzwi_przednie_prawe", "btndrzwipraweprzod", "drzwi_open2", 2, "drzwi_close4", 75,
     "bazo.ogolne:OG_05", nullptr},
    {2, "drzwi_tylne_lewe", "btndrzwilewetyl", "drzwi_open3", 2, "drzwi_close5", 75,
     "bazo.ogolne:OG_05", nullptr},
    {2, "drzwi_tylne_prawe", "btndrzwiprawetyl", "drzwi_open3", 2, "drzwi_close5", 75,
     "bazo.ogolne:OG_05", nullptr},
    {2, "silnik", "btnsilnik", "silnik_open2", 2, "silnik_close2", 79, "bazo.ogolne:OG_15",
     "bazo.ogolne:OG_16"},
    {3, "drzwi_przednie_lewe", "btndrzwileweprzod", "drzwismiecotw", 11, "drzwismieczam", 62,
     "bazo.ogolne:OG_05", nullptr},
    {3, "drzwi_przednie_prawe", nullptr, "drzwismiecotw", 11, "drzwismieczam", 62,
     "bazo.ogolne:OG_05", nullptr},
    {3, "drzwi_boczne_duze", nullptr, "drzwismiecotw", 11, "drzwismieczam", 63, "bazo.ogolne:OG_05",
     nullptr},
    {3, "drzwi_boczne_male", nullptr, "drzwismiecotw", 11, "drzwismieczam", 63, "bazo.ogolne:OG_04",
     nullptr},
};

const std::string kBody = "samochody.calosc.samochod.";

std::string sound(const char* name) {
  return "play sound/" + std::string(name) + ".mp3";
}

// A guide line as the table gives it, "clip:line".
struct Line {
  std::string id;
  std::string clip;   // its path from the main stage
  std::string heard;  // its trace event
};
Line line(const char* spec) {
  const std::string s = spec;
  const auto colon = s.find(':');
  const std::string id = s.substr(colon + 1);
  return {id, "samochody." + s.substr(0, colon), "play sound/gadanie/" + id + ".mp3"};
}

TEST(OpeningParts, EachOpensAndClosesWithItsSoundsAtItsFramesAndItsLines) {
  for (const Toggle& t : kToggles) {
    SCOPED_TRACE(std::string(t.part) + " of vehicle " + std::to_string(t.vehicle));
    GarageApp g;
    g.show(t.vehicle);
    const std::string part = kBody + t.part;
    const std::string open = t.button ? kBody + t.button : part + ".btn1";
    const std::string close = t.button ? kBody + t.button : part + ".btn2";
    ASSERT_EQ(g.frame(part), 1);
    EXPECT_FALSE(g.el(close) && !t.button) << "an own close button is offered while closed";
    g.forget();

    const std::uint64_t opened = g.now();
    ASSERT_TRUE(g.down(open));
    const Line asked = line(t.openLine);
    EXPECT_EQ(g.when(asked.heard), std::vector<std::uint64_t>{opened});
    EXPECT_EQ(g.clip(asked.clip)->currentLabel(), asked.id);
    g.ticks(20);
    // while it moves: the body button is not answered, and the own buttons are not there
    if (t.button) {
      g.down(open);
    } else {
      EXPECT_FALSE(g.el(open));
      EXPECT_FALSE(g.el(close));
    }
    g.ticks(39);
    EXPECT_EQ(g.frame(part), 61);
    EXPECT_FALSE(g.playing(part));
    EXPECT_EQ(g.when(sound(t.openSound)), std::vector<std::uint64_t>{opened + t.k - 2});
    EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u);
    EXPECT_FALSE(g.el(open) && !t.button) << "an own open button is offered while open";

    g.ticks(30);
    const std::uint64_t closing = g.now();
    ASSERT_TRUE(g.down(close));
    if (t.closeLine) {
      EXPECT_EQ(g.when(line(t.closeLine).heard), std::vector<std::uint64_t>{closing});
    } else {
      EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u) << "a line on closing";
    }
    const int last = g.clip(part)->totalFrames();
    g.ticks(last - 62);
    EXPECT_EQ(g.frame(part), last);
    EXPECT_EQ(g.when(sound(t.closeSound)), std::vector<std::uint64_t>{closing + t.m - 62});
    g.ticks(1);
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_FALSE(g.playing(part));
    // at rest again, the next touch is answered
    ASSERT_TRUE(g.down(open));
    EXPECT_EQ(g.frame(part), 2);
  }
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

TEST(OpeningParts, TheEngineCoverCarriesTheLightsAndTheirSwitch) {
  GarageApp g;
  g.show(3);
  const std::string cover = kBody + "silnik";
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

  // opening: the switch goes out of reach, the lights follow the cover, still lit
  const std::uint64_t opened = g.now();
  ASSERT_TRUE(g.down(cover + ".btn1"));
  EXPECT_EQ(g.when("play sound/gadanie/OG_15.mp3"), std::vector<std::uint64_t>{opened});
  EXPECT_NEAR(g.el(cover + ".btnswiatla")->y(), -1220, 1e-9);
  EXPECT_TRUE(light1->isPlaying());
  g.ticks(59);
  EXPECT_EQ(g.frame(cover), 62);
  EXPECT_EQ(light1->currentFrame(), 62);
  EXPECT_FALSE(light1->isPlaying());
  EXPECT_EQ(light1->alpha(), 1);
  EXPECT_EQ(g.when("play sound/drzwismiecotw.mp3"), std::vector<std::uint64_t>{opened + 9});
  EXPECT_NEAR(g.el(cover + ".btnswiatla")->y(), -1220, 1e-9);

  // closing: round to the closed rest at 2, the switch back within reach
  const std::uint64_t closing = g.now();
  ASSERT_TRUE(g.down(cover + ".btn2"));
  EXPECT_EQ(g.when("play sound/gadanie/OG_16.mp3"), std::vector<std::uint64_t>{closing});
  g.ticks(28);
  EXPECT_EQ(g.when("play sound/drzwismieczam.mp3"), std::vector<std::uint64_t>{closing + 1});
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

}  // namespace
}  // namespace rg::test
