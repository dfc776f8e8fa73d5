#pragma once

// Sound files made in the test: silent MP3 of any length, and FLAC of silence, which packs an
// hour into 34 KB (each block of 65,535 samples is one constant: a few bytes).
#include <cstdint>
#include <string>

namespace rg::test {

// MP3 frames of silence: all-zero side information and main data decode to silence. MPEG-1 at
// 44.1 kHz and 128 kbit/s takes 417 bytes a frame of 1152 samples; MPEG-2.5 at 8 kHz and
// 8 kbit/s (`small`) only 72 a frame of 576, so that an hour fits in 3.6 MB.
inline std::string silentMp3(int frames, bool small = false) {
  const unsigned char header[4] = {0xFF, std::uint8_t(small ? 0xE3 : 0xFB),
                                   std::uint8_t(small ? 0x18 : 0x90), 0xC0};
  const std::size_t size = small ? 72 : 417;
  std::string frame(size, '\0');
  for (int i = 0; i < 4; ++i) frame[std::size_t(i)] = char(header[i]);
  std::string out;
  out.reserve(size * std::size_t(frames));
  for (int i = 0; i < frames; ++i) out += frame;
  return out;
}
inline double silentMp3Seconds(int frames, bool small = false) {
  return small ? frames * 576 / 8000.0 : frames * 1152 / 44100.0;
}

inline std::string flacSilence(double seconds, int rate) {
  auto crc8 = [](const std::string& d) {
    unsigned c = 0;
    for (unsigned char b : d) {
      c ^= b;
      for (int i = 0; i < 8; ++i) c = (c & 0x80) ? ((c << 1) ^ 0x07) & 0xFF : (c << 1) & 0xFF;
    }
    return char(c);
  };
  auto crc16 = [](const std::string& d) {
    unsigned c = 0;
    for (unsigned char b : d) {
      c ^= unsigned(b) << 8;
      for (int i = 0; i < 8; ++i) {
        c = (c & 0x8000) ? ((c << 1) ^ 0x8005) & 0xFFFF : (c << 1) & 0xFFFF;
      }
    }
    return c;
  };
  const unsigned block = 65535;
  const auto total = std::uint64_t(seconds * rate);
  // STREAMINFO: block sizes, frame sizes unknown, then rate, mono, 16 bits and the total of
  // samples in 64 bits, and no MD5.
  const std::uint64_t info = std::uint64_t(rate) << 44 | std::uint64_t(15) << 36 | total;
  std::string out = "fLaC";
  out += std::string("\x80\x00\x00\x22", 4);
  for (int i = 0; i < 2; ++i) out += char(block >> 8), out += char(block & 0xFF);
  out += std::string(6, '\0');
  for (int i = 7; i >= 0; --i) out += char((info >> (8 * i)) & 0xFF);
  out += std::string(16, '\0');
  std::uint64_t left = total;
  for (unsigned n = 0; left > 0; ++n) {
    const auto count = unsigned(std::min<std::uint64_t>(block, left));
    std::string frame("\xFF\xF8\x70\x00", 4);
    // The frame's number, coded as UTF-8 is.
    if (n < 0x80) {
      frame += char(n);
    } else if (n < 0x800) {
      frame += char(0xC0 | n >> 6), frame += char(0x80 | (n & 0x3F));
    } else {
      frame += char(0xE0 | n >> 12), frame += char(0x80 | ((n >> 6) & 0x3F));
      frame += char(0x80 | (n & 0x3F));
    }
    frame += char((count - 1) >> 8), frame += char((count - 1) & 0xFF);
    frame += crc8(frame);
    frame += std::string(3, '\0');  // a constant subframe of 0
    const unsigned c = crc16(frame);
    frame += char(c >> 8), frame += char(c & 0xFF);
    out += frame;
    left -= count;
  }
  return out;
}

}  // namespace rg::test
