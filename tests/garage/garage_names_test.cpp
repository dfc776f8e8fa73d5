// Every name the garage's and the guide's logic rely on exists in the shipped assets: a visit to
// the garage that shows each vehicle, touches each of its hotspots and part buttons, walks the
// guide, switches it off and on, and plays every teaser reports nothing.
#include <gtest/gtest.h>

#include "app/main_stage.h"
#include "garage/garage.h"
#include "garage/guide_lines.h"
#include "guide/guide.h"
#include "guide/line_id.h"
#include "tests/app/name_check.h"

namespace rg::test {
namespace {

TEST(GarageNames, AVisitToTheGarageFindsWhatItsLogicNames) {
  NameCheck check([](Shell& shell, StageAccess&) {
    bindGuide(shell);
    bindGarage(shell, RG_ASSETS_DIR);
  });
  check.show(MainStage::Screen::kGarage, 300);
  const char* hotspots[] = {
      "btnzderzak",         "btn_kolo1",       "btn_kolo2",         "btn_lampa",
      "btn_dach1",          "btn_dach2",       "btn_dach",          "btn_bumper",
      "btn_surf1",          "btn_surf2",       "btn_can",           "btn_okno",
      "btn_steps",          "btnbagaznik",     "btndrzwileweprzod", "btnsilnik",
      "btnkoguty",          "btnswiatla",      "btnszperacze",      "btnwycieraczki",
      "btndrzwipraweprzod", "btndrzwilewetyl", "btndrzwiprawetyl"};
  for (int vehicle = 1; vehicle <= 3; ++vehicle) {
    SCOPED_TRACE("vehicle " + std::to_string(vehicle));
    EXPECT_TRUE(check.touch("samochody.btn0" + std::to_string(vehicle)));
    check.ticks(420);
    for (const char* h : hotspots) {
      check.touch(std::string("samochody.calosc.samochod.") + h);  // not every body has each
      check.ticks(30);
      EXPECT_TRUE(check.touch("samochody.bazo.bazobat"));
      check.ticks(30);
    }
  }
  EXPECT_TRUE(check.touch("samochody.ikonabazoa.bazoon"));
  check.ticks(70);
  EXPECT_TRUE(check.touch("samochody.ikonabazoa.bazooff"));
  check.ticks(70);
  for (int k = 4; k <= 10; ++k) {
    EXPECT_TRUE(
        check.touch(std::string("samochody.btn") + (k < 10 ? "0" : "") + std::to_string(k)));
    check.ticks(110);
  }
  EXPECT_EQ(check.problems(), std::vector<std::string>{});
}

// The garage decodes a title line ahead by its file: the file the guide plays for it, or the
// decoding ahead is silently wasted.
TEST(GarageNames, ATitleLineDecodedAheadIsTheFileTheGuidePlays) {
  for (const char* line : {"RC_01", "LG_01", "HR_01"})
    EXPECT_EQ(guideLineSound(line), linePath(line));
}

}  // namespace
}  // namespace rg::test
