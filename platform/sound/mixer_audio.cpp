#include "platform/sound/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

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

std::shared_ptr<const SoundData> MixerAudio::decode(const std::string& file) const {
  if (!ok_) return nullptr;
  Mix_Chunk* chunk = nullptr;
  {
    // A broken or cut file makes the decoder complain on stderr ("Xing stream size off..."): the
    // app says what matters itself, once, in its own words.
    QuietStderr quiet;
    chunk = Mix_LoadWAV(file.c_str());
  }
  if (!chunk) return nullptr;
  int rate = kRate, channels = kChannels;
  Uint16 format = kFormat;
  Mix_QuerySpec(&rate, &format, &channels);
  const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  auto data = std::make_shared<SoundData>();
  data->seconds = bytesPerFrame > 0 && rate > 0 ? double(chunk->alen) / (bytesPerFrame * rate) : 0;
  data->payload = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
  data->bytes = chunk->alen;
  if (data->seconds <= 0) return nullptr;
  return data;
}

}  // namespace rg
