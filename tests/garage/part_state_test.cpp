// What the parts remember, one table of every moving part of the three vehicles: switched on or
// opened, each keeps its state while its vehicle drives off and in again (a beacon goes on
// flashing, silent, since every sound stopped), and each is at rest again after a switch to
// another vehicle and back.
#include <gtest/gtest.h>

#include "tests/garage/garage_app.h"

namespace rg::test {
namespace {

struct Part {
  int vehicle;
  const char* path;   // from the body
  const char* touch;  // what opens it or switches it on, from the body
  int rest;           // its frame at rest
  int first, last;    // the frames it shows once opened or switched on, and after a while
};

constexpr Part kParts[] = {
    {1, "bagaznik", "btnbagaznik", 1, 61, 61},
    {1, "drzwi_przednie_lewe", "btndrzwileweprzod", 1, 61, 61},
    {1, "drzwi_przednie_prawe", "btndrzwipraweprzod", 1, 61, 61},
    {1, "drzwi_tylne_lewe", "btndrzwilewetyl", 1, 61, 61},
    {1, "drzwi_tylne_prawe", "btndrzwiprawetyl", 1, 61, 61},
    {1, "silnik", "btnsilnik", 1, 61, 61},
    {1, "koguty", "btnkoguty", 1, 2, 15},
    {1, "swiatla", "btnswiatla", 1, 7, 7},
    {1, "szperacze", "btnszperacze", 1, 7, 7},
    {1, "wycieraczki", "btnwycieraczki", 1, 2, 89},
    {2, "bagaznik", "btnbagaznik", 1, 61, 61},
    {2, "drzwi_przednie_lewe", "btndrzwileweprzod", 1, 61, 61},
    {2, "drzwi_przednie_prawe", "btndrzwipraweprzod", 1, 61, 61},
    {2, "drzwi_tylne_lewe", "btndrzwilewetyl", 1, 61, 61},
    {2, "drzwi_tylne_prawe", "btndrzwiprawetyl", 1, 61, 61},
    {2, "silnik", "btnsilnik", 1, 61, 61},
    {2, "koguty", "btnkoguty", 1, 2, 17},
    {2, "swiatla", "btnswiatla", 1, 7, 7},
    {2, "szperacze", "btnszperacze", 1, 7, 7},
    {2, "wycieraczki", "btnwycieraczki", 1, 2, 89},
    {3, "drzwi_przednie_lewe", "btndrzwileweprzod", 1, 61, 61},
    {3, "drzwi_przednie_prawe", "drzwi_przednie_prawe.btn1", 1, 61, 61},
    {3, "drzwi_boczne_duze", "drzwi_boczne_duze.btn1", 1, 61, 61},
    {3, "drzwi_boczne_male", "drzwi_boczne_male.btn1", 1, 61, 61},
    {3, "rolety.roleta1", "rolety.roleta1.btn1", 1, 2, 2},
    {3, "rolety.roleta2", "rolety.roleta2.btn1", 1, 2, 2},
    {3, "silnik", "silnik.btn1", 2, 62, 62},
    {3, "koguty", "koguty.btn1", 1, 2, 17},
    {3, "wycieraczki", "wycieraczki.btn1", 1, 2, 81},
};

const std::string kBody = "samochody.calosc.samochod.";

TEST(PartState, KeptThroughTheSameVehiclesDriveAndResetByAnother) {
  for (int vehicle = 1; vehicle <= 3; ++vehicle) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    GarageApp g({{"syrena2.mp3", 2.5}, {"syrena3.mp3", 4}, {"karetka.mp3", 2.5}});
    g.show(vehicle);
    for (const Part& p : kParts) {
      if (p.vehicle != vehicle) continue;
      EXPECT_EQ(g.frame(kBody + p.path), p.rest) << p.path;
      EXPECT_TRUE(g.down(kBody + p.touch)) << p.touch;
      g.ticks(1);
    }
    g.ticks(90);
    auto inState = [&](const Part& p) {
      const int f = g.frame(kBody + p.path);
      return f >= p.first && f <= p.last;
    };
    for (const Part& p : kParts) {
      if (p.vehicle != vehicle) continue;
      EXPECT_TRUE(inState(p)) << p.path << " opened";
    }
    g.driveOffAndIn();
    for (const Part& p : kParts) {
      if (p.vehicle != vehicle) continue;
      EXPECT_TRUE(inState(p)) << p.path << " after its own drive";
    }
    EXPECT_TRUE(g.playing(kBody + "koguty")) << "flashing on";
    auto& sound = g.runtime().sound();
    for (const char* siren : {"sound/syrena3.mp3", "sound/syrena2.mp3", "sound/karetka.mp3"}) {
      EXPECT_FALSE(sound.isPlaying(siren)) << "the drive-in stopped every sound";
    }

    const int other = vehicle % 3 + 1;
    g.down("samochody.btn0" + std::to_string(other));
    g.ticks(steps::kSwitchVehicle + 60);
    g.down("samochody.btn0" + std::to_string(vehicle));
    g.ticks(steps::kSwitchVehicle + 60);
    for (const Part& p : kParts) {
      if (p.vehicle != vehicle) continue;
      EXPECT_EQ(g.frame(kBody + p.path), p.rest) << p.path;
    }
  }
}

}  // namespace
}  // namespace rg::test
