// The mixer reports a channel's end from its own thread, and also when a channel is halted; only
// natural ends of the sound still playing there may reach the app.
#include "platform/sound/mixer_sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/silent_sound.h"
#include "platform/device/device.h"
#include "platform/sound/mixer_audio.h"

namespace rg {
namespace {

// A short silent WAV file, named for this process so that parallel runs never share one.
std::string writeWav(double seconds) {
  const auto path =
      std::filesystem::temp_directory_path() / ("rg_tone_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(int(seconds * 1000)) + ".wav");
  const std::uint32_t rate = 22050, samples = std::uint32_t(seconds * rate);
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + samples * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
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
  auto shortSound = mixer.decode(writeWav(0.05));
  auto longSound = mixer.decode(writeWav(5));
  if (!shortSound) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  ASSERT_NE(longSound, nullptr);
  EXPECT_NEAR(longSound->seconds, 5, 0.01);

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
  auto s = mixer.decode(writeWav(5));
  if (!s) GTEST_SKIP() << "no audio device";
  for (int id = 1; id <= 100; ++id) EXPECT_TRUE(mixer.start(id, s, 1, 0.5)) << id;
  for (int id = 1; id <= 100; ++id) mixer.stop(id);
  EXPECT_TRUE(mixer.takeFinished().empty());
}

// A streamed sound (the music) follows the same rules as a decoded one: a halt is not an end,
// its natural end is, and a second stream waits for the first.
TEST(MixerSound, AStreamedSoundReportsOnlyItsNaturalEnd) {
  MixerSound mixer(0);  // every file streams
  auto shortSound = mixer.decode(writeWav(0.05));
  auto longSound = mixer.decode(writeWav(5));
  if (!shortSound) GTEST_SKIP() << "no audio device";
  ASSERT_NE(longSound, nullptr);
  EXPECT_TRUE(longSound->streamed);
  EXPECT_EQ(longSound->bytes, 0u);
  EXPECT_NEAR(longSound->seconds, 5, 0.01);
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
  auto small = mixer.decode(writeWav(0.05));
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
