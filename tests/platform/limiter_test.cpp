// The limiter on the mix: transparent below its threshold, and whatever stacks above it, never
// past full scale; the real mixer sends two copies of a loud sound started together through it.
#include "platform/sound/limiter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/sound/mixer_sound.h"

namespace rg {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a sine of `amplitude` at `hz`, `seconds` long.
std::vector<float> tone(double amplitude, double hz, double seconds) {
  std::vector<float> s;
  for (int i = 0; i < int(seconds * kRate); ++i) {
    const auto v = float(amplitude * std::sin(2 * M_PI * hz * i / kRate));
    s.push_back(v);
    s.push_back(v);
  }
  return s;
}

float peak(const std::vector<float>& s, std::size_t from = 0) {
  float p = 0;
  for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(Limiter, BelowItsThresholdTheMixPassesUnchangedAfterTheLookAhead) {
  const auto in = tone(0.7, 440, 0.5);
  auto out = in;
  Limiter l(2, kRate);
  l.process(out.data(), out.size() / 2);
  const std::size_t lag = 2 * Limiter::kLookAhead;
  for (std::size_t i = 0; i < lag; ++i) ASSERT_EQ(out[i], 0.0f);
  for (std::size_t i = lag; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - lag]) << i;
  EXPECT_EQ(l.gain(), 1.0f);
}

// Sounds that stack past full scale, in blocks as the mixer hands them over: never past the
// ceiling, turned down only as far as the peak needs, and back to unity once it has passed.
TEST(Limiter, WhateverStacksNeverPassesFullScale) {
  struct Case {
    const char* what;
    double amplitude;  // of the sum
  };
  const Case cases[] = {
      {"the arrival twice", 2 * 0.78}, {"five sounds at full scale", 5}, {"a hundred", 100}};
  for (const auto& c : cases) {
    auto loud = tone(c.amplitude, 220, 0.3);
    const auto quiet = tone(0.5, 220, 1.0);
    std::vector<float> s = quiet;
    s.insert(s.begin() + 2 * kRate / 10, loud.begin(), loud.end());
    Limiter l(2, kRate);
    for (std::size_t at = 0; at < s.size(); at += 2 * 1024) {
      l.process(s.data() + at, std::min<std::size_t>(1024, (s.size() - at) / 2));
    }
    EXPECT_LE(peak(s), Limiter::kCeiling) << c.what;
    // Loud parts come out near the threshold, not crushed far below it.
    EXPECT_GT(peak(s), 0.85f * Limiter::kThreshold) << c.what;
    // The quiet tail, a second after the burst, is back to as it was.
    EXPECT_NEAR(peak(s, s.size() - 2 * kRate / 5), 0.5, 0.01) << c.what;
    EXPECT_GT(l.gain(), 0.99f) << c.what;
  }
}

TEST(Limiter, ABrokenSampleBecomesSilenceNotANoise) {
  std::vector<float> s = tone(0.5, 440, 0.1);
  s[400] = NAN;
  s[401] = INFINITY;
  s[600] = -INFINITY;
  Limiter l(2, kRate);
  l.process(s.data(), s.size() / 2);
  for (float v : s) ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= Limiter::kCeiling);
  EXPECT_GT(peak(s), 0.4f);
}

// A stereo sine at `amplitude` of full scale, as the open mixer holds a decoded sound: in its own
// format (sounds are MP3 files, which a test cannot write; the mixer takes what it is given).
std::shared_ptr<const SoundData> loudTone(double amplitude, double seconds) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || channels != 2) return nullptr;
  const auto frames = std::size_t(seconds * rate);
  const std::size_t sampleBytes = format == AUDIO_F32SYS ? 4 : 2;
  const auto size = Uint32(frames * 2 * sampleBytes);
  auto* buffer = static_cast<Uint8*>(SDL_malloc(size));
  if (!buffer) return nullptr;
  for (std::size_t i = 0; i < frames * 2; ++i) {
    const double v = amplitude * std::sin(2 * M_PI * 330 * double(i / 2) / rate);
    if (sampleBytes == 4) {
      const auto f = float(v);
      std::memcpy(buffer + i * 4, &f, 4);
    } else {
      const auto w = std::int16_t(std::lround(v * 32767));
      std::memcpy(buffer + i * 2, &w, 2);
    }
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, size);
  if (!chunk) {
    SDL_free(buffer);
    return nullptr;
  }
  chunk->allocated = 1;  // the mixer frees it with the chunk
  auto data = std::make_shared<SoundData>();
  data->seconds = seconds;
  data->payload = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
  data->bytes = size;
  return data;
}

// Through the real mixer and SDL's disk audio driver, which writes what the device would play: the
// same loud sound started twice at once (as the garage's arrival is) sums past full scale, and
// what comes out is limited, never clipped.
TEST(MixerSound, TwoLoudSoundsAtOnceNeverClipTheOutput) {
  const auto recording =
      std::filesystem::temp_directory_path() / ("rg_disk_" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  // The driver by its environment variable, which outweighs a hint (the tests run under "dummy").
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string before = was ? was : "";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  int format = 0;
  {
    MixerSound mixer;
    if (!mixer.ok()) GTEST_SKIP() << "SDL has no disk audio driver: " << mixer.problem();
    int rate = 0, channels = 0;
    Uint16 f = 0;
    Mix_QuerySpec(&rate, &f, &channels);
    format = f;
    auto loud = loudTone(0.78, 0.4);
    ASSERT_NE(loud, nullptr);
    SDL_LockAudio();  // both start in the same mix
    ASSERT_TRUE(mixer.start(1, loud, 1, 1));
    ASSERT_TRUE(mixer.start(2, loud, 1, 1));
    SDL_UnlockAudio();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::vector<int> ended;
    while (ended.size() < 2 && std::chrono::steady_clock::now() < limit) {
      for (int id : mixer.takeFinished()) ended.push_back(id);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(ended.size(), 2u);
  }
  if (was) {
    ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  } else {
    ::unsetenv("SDL_AUDIODRIVER");
  }
  std::ifstream in(recording, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(recording);
  // Full scale, in the format the device was given.
  std::size_t samples = 0, atFullScale = 0;
  double loudest = 0;
  if (format == AUDIO_S16SYS) {
    for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) {
      std::int16_t v;
      std::memcpy(&v, bytes.data() + i, 2);
      ++samples;
      atFullScale += v >= 32767 || v <= -32768;
      loudest = std::max(loudest, std::abs(v / 32768.0));
    }
  } else {
    ASSERT_EQ(format, AUDIO_F32SYS);
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      float v;
      std::memcpy(&v, bytes.data() + i, 4);
      ++samples;
      atFullScale += std::abs(v) >= 32767.0f / 32768;
      loudest = std::max(loudest, double(std::abs(v)));
    }
  }
  ASSERT_GT(samples, std::size_t(0.3 * kRate * 2));
  EXPECT_EQ(atFullScale, 0u) << "of " << samples << " samples";
  EXPECT_GT(loudest, 0.8) << "the two together were turned down past what they need";
}

}  // namespace
}  // namespace rg
