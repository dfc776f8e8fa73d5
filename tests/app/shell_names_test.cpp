// Every name the shell's logic relies on exists in the shipped assets.
#include <gtest/gtest.h>

#include "app/main_stage.h"
#include "tests/app/name_check.h"

namespace rg::test {
namespace {

using Screen = MainStage::Screen;

TEST(ShellNames, EveryScreenFindsWhatItsLogicNames) {
  NameCheck check;
  // The menu with its scenery, the start animation and the glow that ends it.
  check.ticks(60);
  EXPECT_TRUE(check.touch("btnstart"));
  check.ticks(150);
  // Music off and on again.
  EXPECT_TRUE(check.touch("muzyka.nutkaon"));
  EXPECT_TRUE(check.touch("muzyka.nutkaoff"));
  // The menu's way into each screen, and each screen's own logic.
  const std::pair<const char*, Screen> ways[] = {{"btnvehs", Screen::kGarage},
                                                 {"btnpuzzle", Screen::kPuzzles},
                                                 {"btncol", Screen::kColoring},
                                                 {"btnmore", Screen::kMoreApps}};
  for (const auto& [button, screen] : ways) {
    SCOPED_TRACE(button);
    check.show(Screen::kMenu, 30);
    EXPECT_TRUE(check.touch("btnstart"));  // the buttons fly in and become live
    check.ticks(150);
    EXPECT_TRUE(check.touch(button));
    EXPECT_EQ(check.stage().currentFrame(), screen);
    check.ticks(120);
    check.device().deactivate();
    check.device().activate();
  }
  check.show(Screen::kMoreApps);
  for (const char* b : {"moreapps.btn01", "moreapps.btn02", "moreapps.btn03", "moreapps.btn04",
                        "moreapps.btn01a", "moreapps.btn03a"}) {
    EXPECT_TRUE(check.touch(b)) << b;
  }
  // The break: shown and closed, then timed out, then the paid-edition page and back.
  check.ads().finishLoad();
  EXPECT_TRUE(check.touch("btnback"));
  EXPECT_EQ(check.stage().currentFrame(), Screen::kBreak);
  check.ads().close();
  EXPECT_EQ(check.stage().currentFrame(), Screen::kFullVersion);
  EXPECT_TRUE(check.touch("fullversion.btn01"));
  check.show(Screen::kBreak, 1980);
  EXPECT_EQ(check.stage().currentFrame(), Screen::kFullVersion);
  EXPECT_TRUE(check.touch("btnback"));
  EXPECT_EQ(check.stage().currentFrame(), Screen::kMenu);
  check.ticks(60);
  EXPECT_EQ(check.problems(), std::vector<std::string>{});
}

TEST(ShellNames, TheCheckCatchesAWrongName) {
  NameCheck check([](Shell& shell, StageAccess&) {
    shell.rt.bind("muzykaa", [](Clip&) {});
    shell.rt.bind("glowek", [](Clip& c) {
      c.setAction("pulse", [] {});
      Shell::el(&c, "star");
    });
  });
  check.ticks(1);
  EXPECT_EQ(check.problems(),
            (std::vector<std::string>{
                "bind: class 'muzykaa' names no symbol in the library",
                "symbols/shell.json: symbol 'glowek': frame action on label 'pulse', which the "
                "timeline lacks",
                "symbols/shell.json: symbol 'glowek': logic looks for a child 'star', which no "
                "placement names"}));
}

}  // namespace
}  // namespace rg::test
