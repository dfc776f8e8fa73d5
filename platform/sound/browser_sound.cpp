/*
 * Plays sounds through SDL_mixer but times them on the app's own ticks, so a sound's end does not
 * depend on what the mixer does. Decoding fetches only a length; samples load at the first start
 * that finds the file. Starting fixes an end tick, and takeFinished reports and silences what has
 * reached it. One map holds what each caller's channel is playing, another which caller's channel
 * last took each mixer channel.
 */
#include "platform/sound/browser_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

// clang-format off
EM_JS(double, rg_sound_length, (const char* file), {
  return Module.rgSoundSeconds ? Module.rgSoundSeconds(UTF8ToString(file)) : -1;
});
// clang-format on

namespace rg {

namespace {

// A sound's samples, read from its file at the first start after the file has arrived.
struct LazySound {
  std::string file;
  bool stream = false;
  bool tried = false;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  ~LazySound() {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
  // A file that is not there yet leaves `tried` unset, so a later start looks again; a file that
  // fails to load is not tried twice.
  bool load() {
    if (tried) return chunk || music;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;  // not arrived: next time
    tried = true;
    if (stream) {
      music = Mix_LoadMUS(file.c_str());
    } else {
      chunk = Mix_LoadWAV(file.c_str());
    }
    return chunk || music;
  }
};

}  // namespace

BrowserSound::BrowserSound() : audio_(false) {
  if (audio_.ok()) Mix_AllocateChannels(allocated_);
}

BrowserSound::~BrowserSound() {
  if (!audio_.ok()) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

std::shared_ptr<const SoundData> BrowserSound::decode(const std::string& file) {
  const double seconds = rg_sound_length(file.c_str());
  if (!(seconds > 0)) return nullptr;  // missing, or no sound the desktop can decode
  auto lazy = std::make_shared<LazySound>();
  lazy->file = file;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  lazy->stream = !ec && size >= kStreamFrom;
  auto data = std::make_shared<SoundData>();
  data->seconds = seconds;
  data->streamed = lazy->stream;
  data->payload = lazy;
  return data;
}

bool BrowserSound::start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                         double volume) {
  Playing p;
  const double ticks = std::round(data->seconds * std::max(1, loops) * 60.0);
  // At 60 ticks a second, 0.5 s looped twice lasts 60 ticks: started at tick 100, it ends at 160.
  // Even the shortest sound lasts one tick.
  p.endsAt = now_ + std::uint64_t(std::max(1.0, ticks));
  auto* lazy = static_cast<LazySound*>(data->payload.get());
  if (audio_.ok() && lazy && lazy->load()) {
    const int level = int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    if (lazy->music) {
      Mix_VolumeMusic(level);
      // SDL_mixer counts repeats after the first play, hence the minus one. It plays one music at
      // a time, so this replaces any earlier stream.
      if (Mix_PlayMusic(lazy->music, std::max(1, loops) - 1) == 0) p.mixerChannel = kMusic;
    } else {
      int mc = Mix_GroupAvailable(-1);
      if (mc < 0 && allocated_ < 256) {
        allocated_ *= 2;
        Mix_AllocateChannels(allocated_);
        mc = Mix_GroupAvailable(-1);
      }
      // With no mixer channel free, the sound goes unheard but still runs its ticks and finishes.
      if (mc >= 0) {
        Mix_Volume(mc, level);
        if (Mix_PlayChannel(mc, lazy->chunk, std::max(1, loops) - 1) >= 0) p.mixerChannel = mc;
      }
    }
  }
  if (p.mixerChannel != -1) heardBy_[p.mixerChannel] = channel;
  playing_[channel] = p;
  return true;
}

void BrowserSound::silence(int channel, const Playing& p) {
  // Mixer channels get reused, so an older sound may halt one only while it is still recorded as
  // its owner. An unheard sound's -1 is never in the map.
  auto owner = heardBy_.find(p.mixerChannel);
  if (owner == heardBy_.end() || owner->second != channel) return;
  heardBy_.erase(owner);
  if (p.mixerChannel == kMusic) {
    Mix_HaltMusic();
  } else if (p.mixerChannel >= 0) {
    Mix_HaltChannel(p.mixerChannel);
  }
}

void BrowserSound::stop(int channel) {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  silence(channel, it->second);
  playing_.erase(it);
}

void BrowserSound::setVolume(int channel, double volume) {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  const int level = int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
  if (it->second.mixerChannel == kMusic) {
    Mix_VolumeMusic(level);
  } else if (it->second.mixerChannel >= 0) {
    Mix_Volume(it->second.mixerChannel, level);
  }
}

std::vector<int> BrowserSound::takeFinished() {
  std::vector<std::pair<std::uint64_t, int>> due;
  for (auto it = playing_.begin(); it != playing_.end();) {
    if (it->second.endsAt <= now_) {
      due.emplace_back(it->second.endsAt, it->first);
      // The browser's decoder may make the file a little longer: it ends with its tick.
      silence(it->first, it->second);
      it = playing_.erase(it);
    } else {
      ++it;
    }
  }
  // Earliest end first, ties by channel number: (160, 3), (158, 7), (160, 1) gives 7, 1, 3,
  // whatever the map's order.
  std::sort(due.begin(), due.end());
  std::vector<int> out;
  for (const auto& d : due) out.push_back(d.second);
  return out;
}

}  // namespace rg
