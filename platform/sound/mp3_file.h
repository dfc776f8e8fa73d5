#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rg {

// The app's sounds are MP3 files. The mixer would take other formats under the same name (a
// FLAC file renamed .mp3), but their length cannot be known without decoding them, and a file of
// 50 KB may hold hours of silence: only MP3 is decoded here, by libmpg123 (the decoder the mixer
// uses for it), a piece at a time, and never past a given length.

// Whether the bytes begin as the mixer would take them for MP3: a tag ("ID3") or a frame header.
bool looksLikeMp3(const std::string& bytes);

// The format to decode into: the mixer's.
struct PcmFormat {
  int rate = 44100;
  int channels = 2;
  std::uint16_t sdlFormat = 0;  // an SDL AudioFormat
  int bytesPerFrame() const;
};

struct DecodedMp3 {
  double seconds = 0;
  std::vector<std::uint8_t> samples;  // in the asked format; empty when not kept
};

// Decodes MP3 bytes into `format`. Nothing when they hold no audio, or when they play longer
// than `maxSeconds`: decoding stops as soon as it passes that, and `why` says so. With `keep`
// false only the length is counted.
std::optional<DecodedMp3> decodeMp3(const std::string& bytes, const PcmFormat& format,
                                    double maxSeconds, bool keep, std::string& why);

// The length of MP3 bytes from their frames, without decoding them (a stream's); nothing when
// they hold no frame.
std::optional<double> mp3Length(const std::string& bytes);

// "is longer than the 60 s a sound may be".
std::string tooLongProblem(double maxSeconds);

}  // namespace rg
