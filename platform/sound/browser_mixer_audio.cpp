// The mixer in the browser, with every sound's length as the desktop's decoder measures it: the
// browser build's MP3 decoder counts some files' samples differently (the music by 117 ms), and a
// sound's end is a tick of the app's logic. The lengths come from the table the web build makes
// with the desktop decoder (tools/web/sound_lengths); the page reads it before the app starts.
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cerrno>
#include <filesystem>

#include "engine/bounded_file.h"
#include "engine/limits.h"
#include "platform/sound/mixer_audio.h"

// clang-format off
// The desktop decoder's length of the file in seconds, or a negative number when the file is not
// in the table (the desktop could not decode it).
EM_JS(double, rg_sound_seconds, (const char* file), {
  return Module.rgSoundSeconds ? Module.rgSoundSeconds(UTF8ToString(file)) : -1;
});
// clang-format on

namespace rg {

MixerAudio::MixerAudio(bool silent) {
  // Silent: lengths only, and no audio device opened (which is how decode tells).
  if (silent) {
    ok_ = true;
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = SDL_GetError();
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  // In float, as on the desktop: the mix keeps what stacks past full scale whole, and the
  // limiter on it (MixerSound) brings it back under, so the output never clips.
  if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, 2048) != 0) {
    problem_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  ok_ = true;
}

MixerAudio::~MixerAudio() {
  if (!ok_ || !SDL_WasInit(SDL_INIT_AUDIO)) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> MixerAudio::read(const std::string& file) const {
  lastProblem_.clear();
  ReadFault fault;
  auto bytes = readBoundedFile(file, kMaxSoundBytes, FileKinds::Regular, fault);
  if (!bytes && !(fault.kind == ReadFault::Kind::Open && fault.error == ENOENT)) {
    lastProblem_ = assetReadProblem(fault, kMaxSoundBytes, "a sound file");
  }
  return bytes;
}

// Sounds are timed by the desktop decoder's table, by file: bytes alone tell nothing here.
std::shared_ptr<const SoundData> MixerAudio::decodeBytes(const std::string&, bool) const {
  return nullptr;
}

std::shared_ptr<const SoundData> MixerAudio::decode(const std::string& file,
                                                    bool keepSamples) const {
  lastProblem_.clear();
  if (!ok_) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  const double seconds = rg_sound_seconds(file.c_str());
  if (!(seconds > 0)) return nullptr;
  auto data = std::make_shared<SoundData>();
  data->seconds = seconds;
  if (!keepSamples || !SDL_WasInit(SDL_INIT_AUDIO)) return data;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return nullptr;
  data->payload = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
  data->bytes = chunk->alen;
  return data;
}

}  // namespace rg
