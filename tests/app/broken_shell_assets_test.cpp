// The shell over its shipped assets with drawings deleted or broken: each costs only itself.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/main_stage.h"
#include "desktop/app.h"
#include "tests/app/name_check.h"
#include "tests/engine/fixture.h"

namespace rg::test {
namespace {

namespace fs = std::filesystem;
using Screen = MainStage::Screen;

TEST(BrokenShellAssets, AMissingOrBrokenDrawingShowsBlankAndItsHolderLivesOn) {
  const fs::path dir =
      fs::temp_directory_path() / ("rg_broken_shell_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* part : {"art", "symbols"}) {
    fs::copy(fs::path(RG_ASSETS_DIR) / part, dir / part, fs::copy_options::recursive);
  }
  fs::remove(dir / "art/shell/break_bg.svg");                          // the break's backdrop
  std::ofstream(dir / "art/shell/btn_start.svg") << "<svg width=";     // the menu's start button
  std::ofstream(dir / "art/shell/time_track.svg") << "not a drawing";  // the time-out's track
  {
    NameCheck check(nullptr, dir.string());
    EXPECT_EQ(check.problems(),
              (std::vector<std::string>{
                  "symbols/shell.json: symbol 'shell_break_bg': drawing 'art/shell/break_bg.svg' "
                  "is missing or broken; it shows blank",
                  "symbols/shell.json: symbol 'shell_btnstart': drawing 'art/shell/btn_start.svg' "
                  "is missing or broken; it shows blank",
                  "symbols/shell.json: symbol 'time_clip': drawing 'art/shell/time_track.svg' is "
                  "missing or broken; it shows blank"}));
    // The menu lives, its start button blank but still there for the logic.
    auto start = check.stage().find("btnstart");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->stageBounds().empty());
    EXPECT_TRUE(check.touch("btnstart"));
    check.ticks(150);
    EXPECT_TRUE(check.touch("btnmore"));
    EXPECT_EQ(check.stage().currentFrame(), Screen::kMoreApps);
    // The break still ends when its time is out.
    EXPECT_TRUE(check.touch("btnback"));
    EXPECT_EQ(check.stage().currentFrame(), Screen::kBreak);
    check.ticks(1975);
    EXPECT_EQ(check.stage().currentFrame(), Screen::kFullVersion);
  }
  fs::remove_all(dir);
}

// Names in a problem come from the asset files: one with a line break or a terminal's escape
// sequence in it must still be one line, and reach the terminal as plain text.
TEST(BrokenShellAssets, AProblemIsOneLineWhateverTheNamesInIt) {
  const fs::path dir = fs::temp_directory_path() / ("rg_bad_names_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(fs::path(RG_ASSETS_DIR) / "symbols", dir / "symbols", fs::copy_options::recursive);
  std::ofstream(dir / "symbols/zz.json")
      << R"({"symbols": {"bad\n\u001b[31mname": {"children": [{"symbol": "no\nsuch"}]}}})";
  std::ostringstream diagnostics, traceOut;
  Trace trace(&traceOut);
  FakeSound sound;
  App::Options options;
  options.assetsDir = dir.string();
  {
    App app(options, sound, nullptr, trace, diagnostics);
    app.launch();
  }
  const std::string text = diagnostics.str();
  EXPECT_NE(text.find("assets: symbols/zz.json: symbol 'bad\\x0a\\x1b[31mname': child 1 names "
                      "'no\\x0asuch', which the library lacks\n"),
            std::string::npos)
      << text;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("assets: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rg::test
