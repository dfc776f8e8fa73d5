#include "platform/sound/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cerrno>
#include <cstring>

#include "engine/bounded_file.h"
#include "engine/limits.h"
#include "platform/sound/mp3_file.h"
#include "platform/sound/quiet_stderr.h"

namespace rg {

namespace {
constexpr Uint16 kFormat = AUDIO_F32SYS;
}  // namespace

MixerAudio::MixerAudio(bool silent) {
  if (silent) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = SDL_GetError();
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  // Mixed in floating point, which has room above full scale: sounds that stack past it are
  // brought back under it by the limiter on the mix (MixerSound), never clipped in the sum.
  if (Mix_OpenAudioDevice(kRate, kFormat, kChannels, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    problem_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  ok_ = true;
}

MixerAudio::~MixerAudio() {
  if (!ok_) return;
  QuietStderr quiet;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> MixerAudio::read(const std::string& file) const {
  lastProblem_.clear();
  ReadFault fault;
  auto bytes = readBoundedFile(file, kMaxSoundBytes, FileKinds::Regular, fault);
  if (!bytes) {
    if (!(fault.kind == ReadFault::Kind::Open && fault.error == ENOENT)) {
      lastProblem_ = assetReadProblem(fault, kMaxSoundBytes, "a sound file");
    }
    return std::nullopt;
  }
  if (!looksLikeMp3(*bytes)) {
    lastProblem_ = "is not an MP3 file";
    return std::nullopt;
  }
  return bytes;
}

std::shared_ptr<const SoundData> MixerAudio::decodeBytes(const std::string& bytes,
                                                         bool keepSamples) const {
  lastProblem_.clear();
  if (!ok_) return nullptr;
  PcmFormat format;
  int channels = kChannels;
  Uint16 sdlFormat = kFormat;
  Mix_QuerySpec(&format.rate, &sdlFormat, &channels);
  format.channels = channels;
  format.sdlFormat = sdlFormat;
  std::optional<DecodedMp3> decoded;
  {
    // mpg123 is told to be quiet; the mixer's back ends print nothing here either, but a decoder
    // that complained of a broken file would do so in words of its own: the app says what matters.
    QuietStderr quiet;
    decoded = decodeMp3(bytes, format, kMaxSoundSeconds, keepSamples, lastProblem_);
  }
  if (!decoded || !(decoded->seconds > 0)) return nullptr;
  auto data = std::make_shared<SoundData>();
  data->seconds = decoded->seconds;
  if (!keepSamples) return data;
  // The mixer's own chunk, which frees what it holds (allocated) when it is let go.
  const auto size = Uint32(decoded->samples.size());
  auto* buffer = static_cast<Uint8*>(SDL_malloc(size));
  if (!buffer) return nullptr;
  std::memcpy(buffer, decoded->samples.data(), size);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, size);
  if (!chunk) {
    SDL_free(buffer);
    return nullptr;
  }
  chunk->allocated = 1;
  data->payload = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
  data->bytes = size;
  return data;
}

std::shared_ptr<const SoundData> MixerAudio::decode(const std::string& file,
                                                    bool keepSamples) const {
  if (!ok_) return nullptr;
  const auto bytes = read(file);
  if (!bytes) return nullptr;
  return decodeBytes(*bytes, keepSamples);
}

}  // namespace rg
