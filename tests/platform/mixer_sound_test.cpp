// The mixer reports a channel's end from its own thread, and also when a channel is halted; only
// natural ends of the sound still playing there may reach the app.
#include "platform/sound/mixer_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/silent_sound.h"
#include "platform/device/device.h"
#include "platform/sound/mixer_audio.h"
#include "tests/platform/sound_files.h"

namespace rg {
namespace {

// A silent MP3 file of about `seconds` (whole frames of 26 ms), named for this process so that
// parallel runs never share one.
std::string writeMp3(double seconds) {
  const auto path =
      std::filesystem::temp_directory_path() / ("rg_tone_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(int(seconds * 1000)) + ".mp3");
  std::ofstream(path, std::ios::binary)
      << test::silentMp3(int(std::lround(seconds * 44100 / 1152)));
  return path.string();
}

// Polls until the mixer has reported something or a generous limit passes.
std::vector<int> waitForEnds(MixerSound& m, std::size_t want) {
  std::vector<int> got;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.size() < want && std::chrono::steady_clock::now() < limit) {
    for (int id : m.takeFinished()) got.push_back(id);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

// Half of a real MP3 still decodes, as a shorter sound, but its decoder complains on stderr in
// words of its own. The app says what matters itself: nothing of that may reach the terminal.
TEST(MixerAudio, DecodingABrokenFilePrintsNothing) {
  std::ifstream in(std::string(RG_ASSETS_DIR) + "/sound/dobrze.mp3", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(whole.size(), 1000u);
  const auto half =
      std::filesystem::temp_directory_path() / ("rg_half_" + std::to_string(::getpid()) + ".mp3");
  std::ofstream(half, std::ios::binary) << whole.substr(0, whole.size() / 2);
  MixerAudio audio(true);
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  std::FILE* caught = std::tmpfile();
  ASSERT_TRUE(caught);
  ::dup2(::fileno(caught), STDERR_FILENO);
  audio.decode(half.string());
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::fseek(caught, 0, SEEK_END);
  EXPECT_EQ(std::ftell(caught), 0L);
  std::fclose(caught);
  std::filesystem::remove(half);
}

TEST(MixerSound, OnlyNaturalEndsOfTheSoundStillPlayingAreReported) {
  MixerSound mixer;
  auto shortSound = mixer.decode(writeMp3(0.05));
  auto longSound = mixer.decode(writeMp3(5));
  if (!shortSound) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  ASSERT_NE(longSound, nullptr);
  EXPECT_NEAR(longSound->seconds, 5, 0.02);

  ASSERT_TRUE(mixer.start(1, longSound, 1, 1));
  mixer.stop(1);  // the mixer reports the halt at once, on this thread
  ASSERT_TRUE(mixer.start(2, longSound, 1, 1));  // takes the freed mixer channel
  EXPECT_TRUE(mixer.takeFinished().empty()) << "a halt counted as the end of the next sound";
  ASSERT_TRUE(mixer.start(3, shortSound, 1, 1));
  const auto ends = waitForEnds(mixer, 1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], 3);
  mixer.stop(2);
  EXPECT_TRUE(mixer.takeFinished().empty());
}

TEST(MixerSound, ManySoundsAtOnceGrowTheMixerInsteadOfFailing) {
  MixerSound mixer;
  auto s = mixer.decode(writeMp3(5));
  if (!s) GTEST_SKIP() << "no audio device";
  for (int id = 1; id <= 100; ++id) EXPECT_TRUE(mixer.start(id, s, 1, 0.5)) << id;
  for (int id = 1; id <= 100; ++id) mixer.stop(id);
  EXPECT_TRUE(mixer.takeFinished().empty());
}

// A streamed sound (the music) follows the same rules as a decoded one: a halt is not an end,
// its natural end is, and a second stream waits for the first.
TEST(MixerSound, AStreamedSoundReportsOnlyItsNaturalEnd) {
  MixerSound mixer(0);  // every file streams
  auto shortSound = mixer.decode(writeMp3(0.05));
  auto longSound = mixer.decode(writeMp3(5));
  if (!shortSound) GTEST_SKIP() << "no audio device";
  ASSERT_NE(longSound, nullptr);
  EXPECT_TRUE(longSound->streamed);
  EXPECT_EQ(longSound->bytes, 0u);
  EXPECT_NEAR(longSound->seconds, 5, 0.02);
  EXPECT_EQ(mixer.decode("/no/such/file.mp3"), nullptr);

  ASSERT_TRUE(mixer.start(1, longSound, 1, 1));
  EXPECT_FALSE(mixer.start(2, shortSound, 1, 1));  // one stream at a time
  mixer.setVolume(1, 0.5);
  mixer.stop(1);
  EXPECT_TRUE(mixer.takeFinished().empty()) << "a halt counted as an end";
  ASSERT_TRUE(mixer.start(3, shortSound, 1, 1));
  const auto ends = waitForEnds(mixer, 1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], 3);
  ASSERT_TRUE(mixer.start(4, longSound, 1, 1));  // the stream is free again
  mixer.stop(4);
  EXPECT_TRUE(mixer.takeFinished().empty());
}

TEST(MixerSound, OnlyLongFilesStream) {
  MixerSound mixer;
  auto small = mixer.decode(writeMp3(0.05));
  if (!small) GTEST_SKIP() << "no audio device";
  EXPECT_FALSE(small->streamed);
  EXPECT_GT(small->bytes, 0u);
  const auto music = mixer.decode(std::string(RG_ASSETS_DIR) + "/sound/muzyka.mp3");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->streamed);
  EXPECT_GT(music->seconds, 10);
}

TEST(Device, ActivationIsReportedOnlyAfterADeactivation) {
  // The platform's activation at launch must not start a second copy of anything.
  SilentSound sound;
  Library lib;
  Trace trace;
  Runtime rt(lib, sound, nullptr, trace, ".");
  Device device(rt);
  int activations = 0, deactivations = 0;
  device.on(EventType::Activate, Handler([&](Event&) { ++activations; }));
  device.on(EventType::Deactivate, Handler([&](Event&) { ++deactivations; }));
  device.activate();
  EXPECT_EQ(activations, 0);
  device.deactivate();
  device.deactivate();
  device.activate();
  device.activate();
  EXPECT_EQ(deactivations, 1);
  EXPECT_EQ(activations, 1);
  // A key's default action is cancelled only by a handler that says so.
  EXPECT_FALSE(device.key(Key::Back));
  device.on(EventType::KeyDown, Handler([](Event& e) { e.preventDefault(); }));
  EXPECT_TRUE(device.key(Key::Menu));
}

}  // namespace
}  // namespace rg
