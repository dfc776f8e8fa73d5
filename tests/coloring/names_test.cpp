// Every name the coloring book's logic relies on exists in the shipped assets.
#include <gtest/gtest.h>

#include "app/main_stage.h"
#include "coloring/coloring.h"
#include "tests/app/name_check.h"

namespace rg::test {
namespace {

TEST(ColoringNames, ThePickerAndEachPageFindWhatTheirLogicNames) {
  NameCheck check([](Shell& shell, StageAccess& stage) { bindColoring(shell, stage); });
  check.show(MainStage::kColoring);
  for (const char* card : {"kolorowanki.btn1", "kolorowanki.btn3", "kolorowanki.btn8"}) {
    SCOPED_TRACE(card);
    EXPECT_TRUE(check.touch(card));
    check.ticks(30);
    EXPECT_TRUE(check.touch("kolorowanki.kolorowanka.holder"));
    EXPECT_TRUE(check.touch("btnback"));  // back to the picker
    check.ticks(30);
  }
  EXPECT_TRUE(check.touch("btnback"));  // and out through the break
  EXPECT_EQ(check.stage().currentFrame(), MainStage::kBreak);
  EXPECT_EQ(check.problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rg::test
