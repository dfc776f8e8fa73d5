// Sound files from a hostile assets folder: no regular file, too large, not MP3, or hours of
// silence in a few kilobytes. Each is refused without waiting, without reading what it need not,
// and without decoding past the longest a sound may be; and it says why.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/limits.h"
#include "platform/sound/mixer_audio.h"
#include "platform/sound/mixer_sound.h"
#include "tests/engine/hostile_files.h"
#include "tests/platform/sound_files.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

class HostileSound : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("rg_hostile_sound_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("second.mp3", test::silentMp3(38));
    write("under.mp3", test::silentMp3(2250));             // 58.8 s
    write("over.mp3", test::silentMp3(2335));              // 61.0 s, 974 KB
    write("hour.mp3", test::silentMp3(50000, true));       // an hour at 8 kHz, 3.6 MB
    write("flac.mp3", test::flacSilence(3600, 44100));     // an hour, 34 KB
    write("flac10h.mp3", test::flacSilence(36000, 8000));  // ten hours, 62 KB
    write("text.mp3", "ID3 but not a sound");
    test::linkToZero(dir_ / "zero.mp3");
    test::sparseFile(dir_ / "huge.mp3", std::uintmax_t(1536) << 20);
    fs::create_directory(dir_ / "folder.mp3");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& rel, const std::string& bytes) {
    std::ofstream(dir_ / rel, std::ios::binary) << bytes;
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

struct Case {
  const char* file;
  double seconds;   // 0: refused
  const char* why;  // what lastProblem says then
};

const Case kCases[] = {
    {"second.mp3", 0.99, ""},
    {"under.mp3", 58.78, ""},
    {"over.mp3", 0, "is longer than the 60 s a sound may be"},
    {"hour.mp3", 0, "is longer than the 60 s a sound may be"},
    {"flac.mp3", 0, "is not an MP3 file"},
    {"flac10h.mp3", 0, "is not an MP3 file"},
    {"text.mp3", 0, ""},
    {"missing.mp3", 0, ""},
    {"pipe.mp3", 0, "cannot be read: it is a named pipe, not a file"},
    {"zero.mp3", 0, "cannot be read: it is a character device, not a file"},
    {"huge.mp3", 0, "is 1610612736 bytes, larger than the 4 MiB a sound file may be"},
    {"folder.mp3", 0, "cannot be read: it is a folder"},
};

TEST_F(HostileSound, AFileThatIsNoShortMp3IsRefusedAndSaysWhy) {
  // A blocking read of the pipe would get a good sound from its writer.
  test::PipeWithWriter pipe(dir_ / "pipe.mp3", test::silentMp3(38));
  ASSERT_TRUE(pipe.ok());
  MixerAudio audio(true);
  ASSERT_TRUE(audio.ok()) << audio.problem();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    for (bool keep : {true, false}) {
      const auto data = audio.decode(path(c.file), keep);
      EXPECT_EQ(audio.lastProblem(), c.why);
      if (c.seconds == 0) {
        EXPECT_FALSE(data);
        continue;
      }
      ASSERT_TRUE(data);
      EXPECT_NEAR(data->seconds, c.seconds, 0.01);
      // Kept, the samples are in the mixer's own format.
      int rate = 0, channels = 0;
      Uint16 format = 0;
      ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
      const std::size_t frame = SDL_AUDIO_BITSIZE(format) / 8 * std::size_t(channels);
      EXPECT_EQ(data->bytes, keep ? std::size_t(std::lround(data->seconds * rate)) * frame : 0u);
    }
  }
}

// The music streams from its bytes read at load: the same files are refused the same way.
TEST_F(HostileSound, AStreamedFileIsHeldToTheSameBounds) {
  test::PipeWithWriter pipe(dir_ / "pipe.mp3", test::silentMp3(38));
  ASSERT_TRUE(pipe.ok());
  MixerSound mixer(0);  // every file streams
  if (!mixer.ok()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const auto data = mixer.decode(path(c.file));
    EXPECT_EQ(mixer.lastProblem(), c.why);
    if (c.seconds == 0) {
      EXPECT_FALSE(data);
      continue;
    }
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->streamed);
    EXPECT_NEAR(data->seconds, c.seconds, 0.05);
  }
}

}  // namespace
}  // namespace rg
