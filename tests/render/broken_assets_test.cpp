/*
 * Loads scenes from a private copy of the demo assets, some of its files broken, and checks the
 * problems reported, the pixels drawn and the PNG files written. The fixture makes a fresh copy
 * for each test and deletes it afterwards, so a test may add or remove files at will. Each test
 * builds a Scene from that folder, picks a root, then gives the same folder to an offscreen
 * renderer. Positions are set on a 2048 by 1536 stage, while pixels are read from a smaller image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "render_fixture.h"

namespace rg::testing {
namespace {

namespace fs = std::filesystem;

// The demo set with broken files added, in a scratch folder.
class BrokenAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("rg_broken_assets_" + std::to_string(::getpid()));
    // Leftovers must go first: the copy below has no overwrite option and would throw on a file
    // that already exists.
    fs::remove_all(dir_);
    fs::copy(RG_RENDER_DEMO_DIR, dir_, fs::copy_options::recursive);
    write("art/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=");
    write("symbols/broken.json", "{ \"symbols\": { \"x\": ");
    // Good children stand between and after the bad ones, so a loader that gave up at the first
    // bad child would lose "plain" or "late".
    write("symbols/holes.json", R"({ "symbols": {
      "uses_broken": { "svg": "art/broken.svg" },
      "uses_missing": { "svg": "art/nowhere.svg" },
      "scene_holes": { "children": [
        { "symbol": "uses_broken" },
        { "name": "plain", "symbol": "square", "x": 300, "y": 300 },
        { "name": "gone", "symbol": "no_such_symbol" },
        { "svg": "art/broken.svg" },
        { "name": "late", "symbol": "marker", "x": 600, "y": 300 }
      ] } } })");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  // Both texts must occur in the same problem line. Set problems_ before calling this, as it is
  // dereferenced unchecked.
  bool reported(const std::string& file, const std::string& what) const {
    return std::any_of(problems_->begin(), problems_->end(), [&](const std::string& p) {
      return p.find(file) != std::string::npos && p.find(what) != std::string::npos;
    });
  }
  fs::path dir_;
  // Borrowed from the test's own Scene, so it is valid only while that Scene lives.
  const std::vector<std::string>* problems_ = nullptr;
};

TEST_F(BrokenAssets, AreReportedWithTheirFileAndShowBlank) {
  Scene s(dir_.string());
  problems_ = &s.problems;
  EXPECT_TRUE(reported("symbols/broken.json", "not valid JSON"));
  EXPECT_TRUE(reported("symbols/holes.json", "art/broken.svg"));
  EXPECT_TRUE(reported("symbols/holes.json", "art/nowhere.svg"));
  EXPECT_TRUE(reported("symbols/holes.json", "'no_such_symbol', which the library lacks"));
  ASSERT_TRUE(s.lib.find("uses_broken"));
  EXPECT_TRUE(s.lib.find("uses_broken")->bounds.empty());
  EXPECT_TRUE(s.lib.find("square"));  // the rest of the library is there
  // A clip with a broken drawing of its own lives on, the drawing blank in its place.
  ASSERT_TRUE(s.lib.find("scene_holes"));
  EXPECT_TRUE(s.lib.find("scene_mask"));
  s.rt.setRoot("scene_holes");
  OffscreenRenderer gpu(dir_.string());
  ASSERT_TRUE(gpu.ok()) << gpu.error();
  Image img;
  std::string error;
  ASSERT_TRUE(gpu.render(*s.rt.root(), 2048, 1536, 1024, 768, img, error)) << error;
  // The image is half the stage's size, so "plain" at stage (300, 300) is read at pixel (150,
  // 150), and "late" at (600, 300) at pixel (300, 150).
  EXPECT_EQ(rgbAt(img, 150, 150), (Rgb{0xd0, 0x20, 0x20}));
  EXPECT_EQ(rgbAt(img, 300, 150), (Rgb{0x20, 0xb0, 0x40}));
  EXPECT_EQ(s.rt.targetAt({20, 20}), s.rt.root());  // the blank drawings are never touched
}

TEST_F(BrokenAssets, DrawingsThatVanishAfterLoadingShowBlank) {
  Scene s(dir_.string());
  s.rt.setRoot("empty");
  for (const char* name : {"square", "marker"}) {
    auto e = s.rt.make(name);
    e->setX(std::string(name) == "square" ? 300 : 600);
    e->setY(300);
    s.rt.root()->addChild(e);
  }
  // Also an element of a symbol the library does not have.
  EXPECT_FALSE(s.rt.make("no_such_symbol"));
  // The symbols are loaded by now, so the loss is first met when drawing.
  fs::remove(dir_ / "art/marker.svg");
  OffscreenRenderer gpu(dir_.string());
  ASSERT_TRUE(gpu.ok()) << gpu.error();
  Image img;
  std::string error;
  ASSERT_TRUE(gpu.render(*s.rt.root(), 2048, 1536, 1024, 768, img, error)) << error;
  EXPECT_EQ(rgbAt(img, 150, 150), (Rgb{0xd0, 0x20, 0x20}));
  EXPECT_EQ(rgbAt(img, 300, 150), (Rgb{255, 255, 255}));
}

TEST_F(BrokenAssets, PngGoesWhereAskedOrTheFailureIsSaid) {
  Scene s(dir_.string());
  s.rt.setRoot("scene_colours");
  OffscreenRenderer gpu(dir_.string());
  std::string error;
  const std::string file = (dir_ / "shot.png").string();
  ASSERT_TRUE(gpu.renderPng(*s.rt.root(), 2048, 1536, 320, 240, file, error)) << error;
  EXPECT_GT(fs::file_size(file), 100u);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  // The file holds the picture's own colours, channel for channel (read back in the file's byte
  // order, red and blue must not trade places).
  Image argb;
  ASSERT_TRUE(gpu.render(*s.rt.root(), 2048, 1536, 320, 240, argb, error)) << error;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_TRUE(loaded) << IMG_GetError();
  SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // The conversion made a new surface, so the loaded one can go before the assertion that may
  // leave the test.
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->w, 320);
  ASSERT_EQ(read->h, 240);
  int differ = 0;
  for (int y = 0; y < read->h; ++y) {
    // The pitch counts bytes and may exceed four times the width, so the row is found on a char
    // pointer before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(read->pixels) + std::size_t(y) * read->pitch);
    // Alpha is forced to opaque on the file's side only: 0x00d02020 would compare as 0xffd02020.
    for (int x = 0; x < read->w; ++x) differ += (row[x] | 0xff000000u) != argb.at(x, y);
  }
  SDL_FreeSurface(read);
  EXPECT_EQ(differ, 0);
  Image inFileOrder;
  ASSERT_TRUE(gpu.render(*s.rt.root(), 2048, 1536, 320, 240, inFileOrder, error, true)) << error;
  // The count runs on from the first comparison, so it stays zero only if both match.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) differ += inFileOrder.at(x, y) != argb.at(x, y);
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(gpu.renderPng(*s.rt.root(), 2048, 1536, 320, 240,
                             (dir_ / "no_folder" / "shot.png").string(), error));
  EXPECT_NE(error.find("no_folder"), std::string::npos) << error;
  EXPECT_FALSE(gpu.renderPng(*s.rt.root(), 2048, 1536, 0, 240, file, error));
  EXPECT_FALSE(error.empty());
  // A link planted where the picture or its old fixed temporary name would go is never followed:
  // the file it points at keeps its bytes.
  const fs::path victim = dir_ / "victim.txt";
  { std::ofstream(victim) << "keep"; }
  const fs::path linked = dir_ / "linked.png";
  // A link at the destination itself makes the call fail, while one at the ".tmp" name must not
  // stop the picture from being written.
  fs::create_symlink(victim, linked);
  fs::create_symlink(victim, dir_ / "shot2.png.tmp");
  EXPECT_FALSE(gpu.renderPng(*s.rt.root(), 2048, 1536, 320, 240, linked.string(), error));
  EXPECT_TRUE(
      gpu.renderPng(*s.rt.root(), 2048, 1536, 320, 240, (dir_ / "shot2.png").string(), error))
      << error;
  EXPECT_EQ(fs::file_size(victim), 4u);
}

}  // namespace
}  // namespace rg::testing
