// The bodies' hotspots, one table: every hotspot button of the three vehicles, touched on the real
// app with its vehicle parked and the guide silent, asks for its line at once, on the clip that
// holds it. Wheels answer while the vehicle drives out and in as well.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/garage/garage_app.h"

namespace rg {
namespace {

struct Hotspot {
  int vehicle;
  const char* button;
  const char* clip;  // the clip that holds the line
  const char* line;
};

constexpr Hotspot kHotspots[] = {
    {1, "btnzderzak", "bazo", "RC_06"},        {1, "btn_kolo1", "bazo.ogolne", "OG_12"},
    {1, "btn_kolo2", "bazo.ogolne", "OG_12"},  {1, "btn_lampa", "bazo.ogolne", "OG_10"},
    {1, "btn_dach1", "bazo.ogolne", "OG_25"},  {1, "btn_dach2", "bazo.ogolne", "OG_25"},
    {2, "btn_kolo1", "bazo.ogolne", "OG_12"},  {2, "btn_kolo2", "bazo.ogolne", "OG_12"},
    {2, "btn_lampa", "bazo.ogolne", "OG_10"},  {2, "btn_dach", "bazo.ogolne", "OG_25"},
    {2, "btn_bumper", "bazo.ogolne", "OG_13"}, {2, "btn_surf1", "bazo", "LG_06"},
    {2, "btn_surf2", "bazo", "LG_06"},         {2, "btn_can", "bazo", "LG_05"},
    {3, "btn_kolo1", "bazo.ogolne", "OG_12"},  {3, "btn_kolo2", "bazo.ogolne", "OG_12"},
    {3, "btn_okno", "bazo.ogolne", "OG_24"},   {3, "btn_dach", "bazo.ogolne", "OG_25"},
    {3, "btn_bumper", "bazo.ogolne", "OG_13"}, {3, "btn_steps", "bazo.ogolne", "OG_33"},
};

// The real app with every sound it plays here 3 s long: what matters is who asks for what.
std::vector<std::pair<std::string, double>> threeSeconds() {
  std::vector<std::pair<std::string, double>> lengths;
  for (const char* f :
       {"wjazd1",  "wjazd2", "wjazd3", "idle1", "idle2", "idle3", "wyjazd1", "wyjazd2",
        "wyjazd3", "muzyka", "RC_01",  "LG_01", "HR_01", "RC_06", "LG_05",   "LG_06",
        "OG_10",   "OG_12",  "OG_13",  "OG_24", "OG_25", "OG_33"}) {
    lengths.emplace_back(std::string(f) + ".mp3", 3);
  }
  return lengths;
}

class Garage : public test::GarageApp {
 public:
  Garage() : GarageApp(threeSeconds()) {}
  void touch(const std::string& path) { ASSERT_TRUE(down(path)) << path; }
};

TEST(Hotspots, EachAsksForItsLineOnItsClip) {
  for (const Hotspot& h : kHotspots) {
    SCOPED_TRACE(std::string(h.button) + " of vehicle " + std::to_string(h.vehicle));
    Garage g;
    g.show(h.vehicle);
    ASSERT_EQ(g.clip("samochody.calosc")->currentFrame(), h.vehicle);
    g.take();
    g.touch(std::string("samochody.calosc.samochod.") + h.button);
    const std::string heard = std::to_string(g.now()) + " play sound/gadanie/" + h.line + ".mp3";
    EXPECT_NE(g.take().find(heard), std::string::npos) << heard;
    auto asked = g.clip(std::string("samochody.") + h.clip);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->currentLabel(), h.line);
  }
}

TEST(Hotspots, WheelsAnswerWhileTheVehicleDrivesOutAndIn) {
  for (int vehicle = 1; vehicle <= 3; ++vehicle) {
    for (bool in : {false, true}) {
      SCOPED_TRACE("vehicle " + std::to_string(vehicle) + (in ? " driving in" : " driving out"));
      Garage g;
      g.show(vehicle);
      // the vehicle shown drives off and comes in again, with no title line to keep the guide busy
      g.touch("samochody.btn0" + std::to_string(vehicle));
      g.ticks(in ? 180 + 66 + 100 : 60);
      auto body = g.clip("samochody.calosc.samochod");
      ASSERT_TRUE(body);
      EXPECT_NE(body->x(), 524);  // on its way
      g.take();
      g.touch("samochody.calosc.samochod.btn_kolo1");
      EXPECT_NE(g.take().find(std::to_string(g.now()) + " play sound/gadanie/OG_12.mp3"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace rg
