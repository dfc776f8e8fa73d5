#include "platform/sound/mp3_file.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace rg {

namespace {

// The bytes as mpg123 reads them: from memory, seekable, so that it finds the tags and the
// encoder's gapless information as it does in a file.
struct Source {
  const std::string* bytes;
  std::size_t at = 0;
};

mpg123_ssize_t readSource(void* handle, void* buf, std::size_t n) {
  auto* s = static_cast<Source*>(handle);
  const std::size_t k = std::min(n, s->bytes->size() - s->at);
  std::memcpy(buf, s->bytes->data() + s->at, k);
  s->at += k;
  return mpg123_ssize_t(k);
}

off_t seekSource(void* handle, off_t offset, int whence) {
  auto* s = static_cast<Source*>(handle);
  const off_t size = off_t(s->bytes->size());
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(s->at) : size;
  const off_t to = base + offset;
  if (to < 0 || to > size) return -1;
  s->at = std::size_t(to);
  return to;
}

struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};
using Stream = std::unique_ptr<SDL_AudioStream, StreamDeleter>;

// A decoder over `source`, giving 16-bit samples at the file's own rate and channels.
Handle open(Source& source) {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return nullptr;
  Handle h(mpg123_new(nullptr, nullptr));
  if (!h) return nullptr;
  mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(h.get());
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) {
    mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_replace_reader_handle(h.get(), readSource, seekSource, nullptr) != MPG123_OK ||
      mpg123_open_handle(h.get(), &source) != MPG123_OK) {
    return nullptr;
  }
  return h;
}

}  // namespace

bool looksLikeMp3(const std::string& b) {
  if (b.size() >= 3 && b.compare(0, 3, "ID3") == 0) return true;
  // A frame sync, a layer and a version the mixer takes for MP3.
  return b.size() >= 2 && (unsigned char)b[0] == 0xFF && ((unsigned char)b[1] & 0xE6) == 0xE2;
}

int PcmFormat::bytesPerFrame() const {
  return int(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels;
}

std::string tooLongProblem(double maxSeconds) {
  return "is longer than the " + std::to_string(int(maxSeconds)) + " s a sound may be";
}

std::optional<DecodedMp3> decodeMp3(const std::string& bytes, const PcmFormat& format,
                                    double maxSeconds, bool keep, std::string& why) {
  Source source{&bytes};
  Handle h = open(source);
  if (!h) return std::nullopt;
  const int frameBytes = format.bytesPerFrame();
  if (frameBytes <= 0 || format.rate <= 0) return std::nullopt;
  // Decoded as the mixer plays it: the bound holds for what it would hold in memory.
  const auto most = std::uint64_t(maxSeconds * format.rate) * std::uint64_t(frameBytes);
  DecodedMp3 out;
  std::uint64_t produced = 0;
  Stream stream;
  // Read 4 KiB at a time, as the mixer's own decoding reads: the rate converter's output length
  // depends on the pieces it is given, and so the sounds keep the lengths (to the sample) that
  // headless runs have always timed them by.
  std::vector<std::uint8_t> piece(4096), converted;
  auto drain = [&] {
    const int n = SDL_AudioStreamAvailable(stream.get());
    if (n <= 0) return;
    converted.resize(std::size_t(n));
    const int got = SDL_AudioStreamGet(stream.get(), converted.data(), n);
    if (got <= 0) return;
    produced += std::uint64_t(got);
    if (keep && produced <= most) {
      out.samples.insert(out.samples.end(), converted.begin(), converted.begin() + got);
    }
  };
  // The format of the frames after a change of it (never in a file an encoder made, but
  // possible): what came before is kept, converted from its own format.
  auto restart = [&]() -> bool {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK) return false;
    if (stream) {
      SDL_AudioStreamFlush(stream.get());
      drain();
    }
    stream.reset(SDL_NewAudioStream(AUDIO_S16SYS, Uint8(channels), int(rate), format.sdlFormat,
                                    Uint8(format.channels), format.rate));
    return stream != nullptr;
  };
  while (produced <= most) {
    std::size_t done = 0;
    const int r = mpg123_read(h.get(), piece.data(), piece.size(), &done);
    if (r == MPG123_NEW_FORMAT) {
      if (!restart()) return std::nullopt;
      continue;
    }
    if (done > 0 && stream) {
      if (SDL_AudioStreamPut(stream.get(), piece.data(), int(done)) != 0) return std::nullopt;
      drain();
    }
    if (r != MPG123_OK) break;  // its end, or data that no longer decodes: what came is the sound
  }
  if (stream && produced <= most) {
    SDL_AudioStreamFlush(stream.get());
    drain();
  }
  if (produced > most) {
    why = tooLongProblem(maxSeconds);
    return std::nullopt;
  }
  if (produced == 0) return std::nullopt;
  out.seconds = double(produced) / (double(frameBytes) * format.rate);
  return out;
}

std::optional<double> mp3Length(const std::string& bytes) {
  Source source{&bytes};
  Handle h = open(source);
  if (!h || mpg123_scan(h.get()) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0, encoding = 0;
  const off_t samples = mpg123_length(h.get());
  if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
      samples <= 0) {
    return std::nullopt;
  }
  return double(samples) / double(rate);
}

}  // namespace rg
