// The vehicles' equipment on the real app, a table for each kind: beacons flash with one looping
// siren for as long as they are on, lights and searchlights switch on and off, wipers sweep
// until told to park at the end of a sweep. Only switching on asks for a line. Then the fire
// engine's blinking lights.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/garage/garage_app.h"

namespace rg::test {
namespace {

const std::string kBody = "samochody.calosc.samochod.";

std::vector<std::pair<std::string, double>> sirens() {
  return {{"syrena2.mp3", 2.5}, {"syrena3.mp3", 4}, {"karetka.mp3", 2.5}};
}

std::string heard(const std::string& line) {
  return "play sound/gadanie/" + line + ".mp3";
}

struct BeaconCase {
  int vehicle;
  const char* button;  // the body's button, or null for btn1 and btn2
  const char* siren;
  int loop;
  const char* clip;  // the clip holding the line, from the garage
  const char* line;
  bool lamps;
};
constexpr BeaconCase kBeacons[] = {
    {1, "btnkoguty", "syrena3", 16, "bazo", "RC_07", false},
    {2, "btnkoguty", "syrena2", 18, "bazo.ogolne", "OG_01", false},
    {3, nullptr, "karetka", 18, "bazo.ogolne", "OG_01", true},
};

TEST(Beacons, FlashWithOneLoopingSirenUntilSwitchedOff) {
  for (const BeaconCase& b : kBeacons) {
    SCOPED_TRACE("vehicle " + std::to_string(b.vehicle));
    GarageApp g(sirens());
    g.show(b.vehicle);
    const std::string part = kBody + "koguty";
    const std::string on = b.button ? kBody + b.button : part + ".btn1";
    const std::string off = b.button ? kBody + b.button : part + ".btn2";
    const std::string siren = "play sound/" + std::string(b.siren) + ".mp3";
    g.forget();
    const std::uint64_t t0 = g.now();
    ASSERT_TRUE(g.down(on));
    EXPECT_EQ(g.when(heard(b.line)), std::vector<std::uint64_t>{t0});
    EXPECT_EQ(g.clip(std::string("samochody.") + b.clip)->currentLabel(), b.line);
    EXPECT_EQ(g.frame(part), 2);
    int lowest = 99, highest = 0;
    // frames 2 to the one before the loop frame show; arriving at the loop frame it is at 2
    const int pass = b.loop - 2;
    auto lamps = [&] {
      return std::vector<int>{g.frame(part + ".k1"), g.frame(part + ".k2"), g.frame(part + ".k3")};
    };
    if (b.lamps) {
      EXPECT_EQ(lamps(), (std::vector<int>{4, 7, 9}));
    }
    std::vector<int> atPass;
    for (int i = 1; i <= 3 * pass; ++i) {
      g.ticks(1);
      lowest = std::min(lowest, g.frame(part));
      highest = std::max(highest, g.frame(part));
      // set back into their pattern at every pass, out of step with each other
      if (!b.lamps || i % pass != 0) continue;
      if (atPass.empty()) atPass = lamps();
      EXPECT_EQ(lamps(), atPass);
      EXPECT_NE(atPass[0], atPass[1]);
      EXPECT_NE(atPass[1], atPass[2]);
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, b.loop - 1);
    EXPECT_EQ(g.when(siren), std::vector<std::uint64_t>{t0}) << "one play for the whole time";

    const std::uint64_t t1 = g.now();
    ASSERT_TRUE(g.down(off));
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_FALSE(g.playing(part));
    EXPECT_EQ(g.when("stop ch=").back(), t1);
    EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u) << "switching off asks for nothing";
    EXPECT_FALSE(g.el(part + ".k1"));

    // on again: the siren anew
    ASSERT_TRUE(g.down(on));
    EXPECT_EQ(g.when(siren).size(), 2u);
  }
}

struct LightsCase {
  int vehicle;
  const char* part;
  const char* button;
  const char* clip;
  const char* line;
};
constexpr LightsCase kLights[] = {
    {1, "swiatla", "btnswiatla", "bazo.ogolne", "OG_09"},
    {2, "swiatla", "btnswiatla", "bazo.ogolne", "OG_09"},
    {1, "szperacze", "btnszperacze", "bazo.ogolne", "OG_02"},
    {2, "szperacze", "btnszperacze", "bazo", "LG_07"},
};

TEST(Lights, SwitchOnWithTheirLineAndOffInSilenceAnsweringOnlyAtRest) {
  for (const LightsCase& l : kLights) {
    SCOPED_TRACE(std::string(l.part) + " of vehicle " + std::to_string(l.vehicle));
    GarageApp g;
    g.show(l.vehicle);
    const std::string part = kBody + l.part;
    const std::string button = kBody + l.button;
    g.forget();
    const std::uint64_t t0 = g.now();
    ASSERT_TRUE(g.down(button));
    EXPECT_EQ(g.when(heard(l.line)), std::vector<std::uint64_t>{t0});
    EXPECT_EQ(g.clip(std::string("samochody.") + l.clip)->currentLabel(), l.line);
    g.ticks(2);
    g.down(button);  // while switching on: nothing
    EXPECT_EQ(g.frame(part), 4);
    g.ticks(3);
    EXPECT_EQ(g.frame(part), 7);
    EXPECT_FALSE(g.playing(part));
    g.ticks(20);
    ASSERT_TRUE(g.down(button));
    EXPECT_EQ(g.frame(part), 8);
    g.ticks(2);
    g.down(button);  // while switching off: nothing
    g.ticks(3);
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_FALSE(g.playing(part));
    EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u) << "switching off asks for nothing";
    ASSERT_TRUE(g.down(button));
    EXPECT_EQ(g.frame(part), 2);
  }
}

struct WipersCase {
  int vehicle;
  const char* button;  // or null for btn1 and btn2
  int check;
  int loop;
};
constexpr WipersCase kWipers[] = {
    {1, "btnwycieraczki", 89, 90},
    {2, "btnwycieraczki", 89, 90},
    {3, nullptr, 81, 82},
};

TEST(Wipers, SweepWithTheirSoundEachSweepAndParkAtTheEndOfTheSweepTouched) {
  for (const WipersCase& w : kWipers) {
    SCOPED_TRACE("vehicle " + std::to_string(w.vehicle));
    GarageApp g;
    g.show(w.vehicle);
    const std::string part = kBody + "wycieraczki";
    const std::string on = w.button ? kBody + w.button : part + ".btn1";
    const std::string off = w.button ? kBody + w.button : part + ".btn2";
    g.forget();
    const std::uint64_t t0 = g.now();
    ASSERT_TRUE(g.down(on));
    EXPECT_EQ(g.when(heard("OG_06")), std::vector<std::uint64_t>{t0});
    const std::uint64_t sweep = w.loop - 2;  // ticks from one sweep's frame 2 to the next
    g.ticks(int(sweep) + 10);
    EXPECT_EQ(g.when("play sound/wycieraczki.mp3"), (std::vector<std::uint64_t>{t0, t0 + sweep}));
    // told to stop during the second sweep: it finishes the sweep and parks at its check frame
    ASSERT_TRUE(g.down(off));
    g.ticks(w.check - 2 - 10 - 1);
    EXPECT_NE(g.frame(part), 1);
    g.ticks(1);
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_FALSE(g.playing(part));
    g.ticks(120);
    EXPECT_EQ(g.when("play sound/wycieraczki.mp3").size(), 2u);
    EXPECT_EQ(g.when("play sound/gadanie/").size(), 1u) << "parking asks for nothing";

    // two touches in quick succession at rest: the second, during the first sweep, parks them
    // at its end
    const std::uint64_t t1 = g.now();
    ASSERT_TRUE(g.down(on));
    g.ticks(3);
    ASSERT_TRUE(g.down(off));
    g.ticks(w.check - 2 - 3);
    EXPECT_EQ(g.frame(part), 1);
    EXPECT_EQ(g.last("play sound/wycieraczki.mp3"), t1);
  }
}

TEST(Blinkers, FlashByThemselvesInTheirOwnRhythms) {
  GarageApp g;
  g.show(3);
  auto white1 = g.el(kBody + "swiatlobiale1.swiatlo");
  auto white2 = g.el(kBody + "swiatlobiale2.swiatlo");
  auto red = g.el(kBody + "swiatloczerw1.swiatlo");
  auto red2 = g.el(kBody + "swiatloczerw1.swiatlo2");
  ASSERT_TRUE(white1 && white2 && red && red2);
  // Over 12 s, sampled every tick: how long each is lit, and how often it turns on.
  auto count = [&](const std::shared_ptr<DisplayObject>& e, int ticks) {
    int lit = 0, rises = 0;
    bool was = e->alpha() > 0.5;
    for (int i = 0; i < ticks; ++i) {
      g.ticks(1);
      const bool is = e->alpha() > 0.5;
      lit += is;
      rises += is && !was;
      was = is;
    }
    return std::pair{lit, rises};
  };
  const auto [lit1, rises1] = count(white1, 720);
  EXPECT_NEAR(rises1, 12, 1);  // a 1 s cycle
  EXPECT_NEAR(lit1, 720 / 2, 30);
  const auto [lit2, rises2] = count(white2, 720);
  EXPECT_NEAR(rises2, 15, 1);  // a 0.8 s cycle
  EXPECT_NEAR(lit2, 720 / 2, 30);
  // the red beams: a 0.6 s cycle each, swinging from 0 to 60 degrees and from -40 to -100
  double lowest = 360, highest = -360, lowest2 = 360, highest2 = -360;
  int rises = 0;
  bool was = red->alpha() > 0.5;
  for (int i = 0; i < 360; ++i) {
    g.ticks(1);
    lowest = std::min(lowest, red->rotation()), highest = std::max(highest, red->rotation());
    lowest2 = std::min(lowest2, red2->rotation()), highest2 = std::max(highest2, red2->rotation());
    const bool is = red->alpha() > 0.5;
    rises += is && !was;
    was = is;
  }
  EXPECT_NEAR(rises, 10, 1);
  // each swing starts anew in the tick its last one ends, so its very ends are never seen
  EXPECT_NEAR(lowest, 0, 3);
  EXPECT_NEAR(highest, 60, 3);
  EXPECT_NEAR(lowest2, -100, 3);
  EXPECT_NEAR(highest2, -40, 3);
}

}  // namespace
}  // namespace rg::test
