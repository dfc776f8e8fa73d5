#include "platform/sound/mixer_sound.h"

#include <cmath>

#include "engine/limits.h"
#include "platform/sound/mp3_file.h"
#include "platform/sound/quiet_stderr.h"

namespace rg {

namespace {

// The callback has no user pointer, so its queue is the one piece of state shared with the
// mixer thread; it lives in this file only and is guarded by its mutex.
struct FinishedQueue {
  std::mutex mutex;
  std::vector<std::pair<int, unsigned>> ended;  // mixer channel, start serial
  std::array<std::atomic<unsigned>, MixerSound::kMaxMixerChannels + 1> serial{};
};

// What a stream's data holds: the file's bytes, read once (never a pipe or a device, never more
// than a sound file may be), and the music decoding them as it plays, which goes first.
struct Stream {
  std::string bytes;
  std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> music{nullptr, Mix_FreeMusic};
};

FinishedQueue& queue() {
  static FinishedQueue q;
  return q;
}

}  // namespace

MixerSound::MixerSound(std::uintmax_t streamFrom) : audio_(false), streamFrom_(streamFrom) {
  if (!audio_.ok()) return;
  Mix_AllocateChannels(allocated_);
  Mix_ChannelFinished(&MixerSound::finished);
  Mix_HookMusicFinished(&MixerSound::streamFinished);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_F32SYS) {
    limiter_ = std::make_unique<Limiter>(channels, rate);
    Mix_SetPostMix(&MixerSound::limit, limiter_.get());
  }
}

MixerSound::~MixerSound() {
  if (!audio_.ok()) return;
  Mix_SetPostMix(nullptr, nullptr);  // takes the audio lock: the limiter is out of use after it
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_HaltMusic();
}

std::shared_ptr<const SoundData> MixerSound::decode(const std::string& file) {
  lastProblem_.clear();
  if (!audio_.ok()) return nullptr;
  auto bytes = audio_.read(file);
  if (!bytes || bytes->size() < streamFrom_) {
    auto data = bytes ? audio_.decodeBytes(*bytes, true) : nullptr;
    lastProblem_ = audio_.lastProblem();
    return data;
  }
  // Its length from its frames, not decoded: it plays for as long as a decoded sound may.
  const auto length = mp3Length(*bytes);
  if (!length) return nullptr;
  if (*length > kMaxSoundSeconds) {
    lastProblem_ = tooLongProblem(kMaxSoundSeconds);
    return nullptr;
  }
  auto stream = std::make_shared<Stream>();
  stream->bytes = std::move(*bytes);
  {
    QuietStderr quiet;  // as for decoding: the decoder's own complaints stay off the terminal
    SDL_RWops* rw = SDL_RWFromConstMem(stream->bytes.data(), int(stream->bytes.size()));
    if (rw) stream->music.reset(Mix_LoadMUSType_RW(rw, MUS_MP3, 1));
  }
  if (!stream->music) return nullptr;
  auto data = std::make_shared<SoundData>();
  data->seconds = Mix_MusicDuration(stream->music.get());
  data->payload = std::shared_ptr<void>(stream, stream.get());
  data->streamed = true;
  if (!(data->seconds > 0)) return nullptr;
  return data;
}

void MixerSound::limit(void* self, Uint8* stream, int bytes) {
  auto* limiter = static_cast<Limiter*>(self);
  const auto frames =
      std::size_t(std::max(0, bytes)) / (sizeof(float) * std::size_t(limiter->channels()));
  limiter->process(reinterpret_cast<float*>(stream), frames);
}

void MixerSound::streamFinished() {
  auto& q = queue();
  const unsigned s = q.serial[std::size_t(kStreamSlot)].load();
  std::lock_guard lock(q.mutex);
  q.ended.emplace_back(kStreamSlot, s);
}

bool MixerSound::startStream(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                             double volume) {
  if (owner_[std::size_t(kStreamSlot)] != 0 || Mix_PlayingMusic()) return false;
  auto& q = queue();
  const unsigned serial = q.serial[std::size_t(kStreamSlot)].fetch_add(1) + 1;
  Mix_VolumeMusic(int(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayMusic(static_cast<Stream*>(data->payload.get())->music.get(),
                    std::max(1, loops) - 1) < 0) {
    return true;
  }
  owner_[std::size_t(kStreamSlot)] = channel;
  playing_[channel] = {kStreamSlot, serial, data};
  return true;
}

void MixerSound::finished(int mixerChannel) {
  if (mixerChannel < 0 || mixerChannel >= kMaxMixerChannels) return;
  auto& q = queue();
  const unsigned s = q.serial[std::size_t(mixerChannel)].load();
  std::lock_guard lock(q.mutex);
  q.ended.emplace_back(mixerChannel, s);
}

bool MixerSound::start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                       double volume) {
  if (!audio_.ok() || !data) return true;  // no device: silent, never ends by itself
  if (data->streamed) return startStream(channel, data, loops, volume);
  auto* chunk = static_cast<Mix_Chunk*>(data->payload.get());
  int mc = -1;
  while (true) {
    // Reserve a free channel first, so its serial is set before the sound can end.
    for (int i = 0; i < allocated_; ++i) {
      if (owner_[std::size_t(i)] == 0 && !Mix_Playing(i)) {
        mc = i;
        break;
      }
    }
    if (mc >= 0 || allocated_ >= kMaxMixerChannels) break;
    allocated_ = std::min(kMaxMixerChannels, allocated_ * 2);
    Mix_AllocateChannels(allocated_);
  }
  if (mc < 0) return false;
  auto& q = queue();
  const unsigned serial = q.serial[std::size_t(mc)].fetch_add(1) + 1;
  Mix_Volume(mc, int(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(mc, chunk, std::max(1, loops) - 1) < 0) return true;
  owner_[std::size_t(mc)] = channel;
  playing_[channel] = {mc, serial, data};
  return true;
}

void MixerSound::stop(int channel) {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  const int mc = it->second.mixerChannel;
  // A new serial first: the halt's own callback then matches no playing sound.
  queue().serial[std::size_t(mc)].fetch_add(1);
  owner_[std::size_t(mc)] = 0;
  playing_.erase(it);
  if (mc == kStreamSlot) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(mc);
  }
}

void MixerSound::setVolume(int channel, double volume) {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  const int v = int(std::lround(volume * MIX_MAX_VOLUME));
  if (it->second.mixerChannel == kStreamSlot) {
    Mix_VolumeMusic(v);
  } else {
    Mix_Volume(it->second.mixerChannel, v);
  }
}

std::vector<int> MixerSound::takeFinished() {
  std::vector<std::pair<int, unsigned>> ended;
  {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    ended.swap(q.ended);
  }
  std::vector<int> out;
  for (const auto& [mc, serial] : ended) {
    const int id = owner_[std::size_t(mc)];
    if (id == 0) continue;
    auto it = playing_.find(id);
    if (it == playing_.end() || it->second.serial != serial) continue;
    owner_[std::size_t(mc)] = 0;
    playing_.erase(it);
    out.push_back(id);
  }
  return out;
}

}  // namespace rg
