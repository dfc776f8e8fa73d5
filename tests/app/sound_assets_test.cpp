// Every sound the app asks for decodes through the app's own decoder, with a length that suits it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/sound/mixer_audio.h"

namespace rg {
namespace {

struct Entry {
  std::string path;
  std::string kind;
};

// Splits each line on whitespace into path and kind and ignores the rest. A line with no second
// word keeps an empty kind, which the range lookup in the test rejects. An unopened file yields an
// empty list.
std::vector<Entry> manifest() {
  std::ifstream in(std::string(RG_ASSETS_DIR) + "/sound/manifest.txt");
  std::vector<Entry> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    Entry e;
    l >> e.path >> e.kind;
    out.push_back(e);
  }
  return out;
}

TEST(SoundAssets, EveryFileDecodesWithAPlausibleLength) {
  const auto entries = manifest();
  // Stops here on an empty or short list, since the loop below would otherwise pass without
  // decoding anything.
  ASSERT_EQ(entries.size(), 101u);
  // Plausible lengths in seconds, by kind.
  const std::map<std::string, std::pair<double, double>> range = {
      {"voice", {0.8, 12}}, {"effect", {0.1, 8}}, {"loop", {0.3, 20}}, {"music", {30, 62}}};
  MixerAudio audio(true);
  ASSERT_TRUE(audio.ok());
  int voices = 0;
  for (const auto& e : entries) {
    auto r = range.find(e.kind);
    ASSERT_NE(r, range.end()) << e.path << " has kind " << e.kind;
    auto data = audio.decode(std::string(RG_ASSETS_DIR) + "/" + e.path);
    ASSERT_NE(data, nullptr) << e.path << " does not decode";
    // Both bounds are inclusive: a voice of exactly 0.8 s passes, one of 12.5 s fails.
    EXPECT_GE(data->seconds, r->second.first) << e.path;
    EXPECT_LE(data->seconds, r->second.second) << e.path;
    // Searching backwards from position 0 matches only a prefix; the bool adds 1 or 0.
    voices += e.path.rfind("sound/gadanie/", 0) == 0;
  }
  EXPECT_EQ(voices, 63);
}

TEST(SoundAssets, AMissingOrBrokenFileDecodesToNothing) {
  MixerAudio audio(true);
  const auto broken = std::filesystem::temp_directory_path() / "rg_broken.mp3";
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before decode opens it.
  std::ofstream(broken) << "this is not audio";
  EXPECT_EQ(audio.decode(broken.string()), nullptr);
  EXPECT_EQ(audio.decode("/nonexistent/sound.mp3"), nullptr);
  std::filesystem::remove(broken);
}

}  // namespace
}  // namespace rg
