#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/event.h"
#include "engine/tweenable.h"

namespace rg {

class Trace;

// Decoded audio, shared by every channel that plays it.
struct SoundData {
  double seconds = 0;
  std::shared_ptr<void> payload;  // the back end's own buffer
  std::size_t bytes = 0;          // what the buffer holds
  bool streamed = false;          // read from its file as it plays: no samples held
};

// The narrow interface a sound back end fills: decode a file, play and stop a buffer, report the
// channels that played to their end. Calls come from the main thread only.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // Null when the file is missing or cannot be decoded.
  virtual std::shared_ptr<const SoundData> decode(const std::string& file) = 0;
  // Why the last decode gave null, when the back end can say more than "missing or cannot be
  // decoded" ("is a named pipe", "is longer than ..."): the end of a problem line, else empty.
  virtual std::string lastProblem() const { return {}; }
  // False when the mixer has no free channel.
  virtual bool start(int channel, const std::shared_ptr<const SoundData>& data, int loops,
                     double volume) = 0;
  virtual void stop(int channel) = 0;
  virtual void setVolume(int channel, double volume) = 0;
  // One tick of time has passed.
  virtual void advance() {}
  // Channels that played to their end since the last call, in the order they ended.
  virtual std::vector<int> takeFinished() = 0;
};

// A sound as the app holds it: a path and its decoded data (null when missing, and then silent).
struct Sound {
  std::string path;
  std::shared_ptr<const SoundData> data;
  bool playable() const { return data != nullptr; }
};

class Channel : public EventEmitter, public Tweenable {
 public:
  Channel(int id, std::string path, SoundBackend* backend)
      : id_(id), path_(std::move(path)), backend_(backend) {}
  int id() const { return id_; }
  const std::string& path() const { return path_; }
  bool playing() const { return playing_; }
  double volume() const { return volume_; }
  void setVolume(double v);
  // Marks the channel as one that a full mixer never takes over (the music).
  bool keep = false;

  double get(Prop p) const override { return p == Prop::Volume ? volume_ : 0; }
  void set(Prop p, double v) override {
    if (p == Prop::Volume) setVolume(v);
  }

 private:
  friend class SoundSystem;
  int id_;
  std::string path_;
  SoundBackend* backend_;  // observer; outlives channels
  bool playing_ = true;
  double volume_ = 1;
};

// Loading, playing and stopping sounds; sound-complete events are delivered on the main thread
// when `pump` runs between frames, and only for channels that played to their end.
class SoundSystem {
 public:
  SoundSystem(SoundBackend& backend, std::string assetsDir, Trace* trace)
      : backend_(backend), assetsDir_(std::move(assetsDir)), trace_(trace) {}
  // Channels still playing are stopped at the back end, which may outlive this system (a new
  // app on the same mixer must not hear, or be told the end of, the old one's sounds).
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // Decoded audio is cached by path, so loading again at every use costs nothing. What nothing
  // holds any more (no Sound, no channel playing it) is let go when the app asks to collect
  // memory, and past kIdleBytes, the least recently loaded first; it is decoded again when next
  // loaded.
  static constexpr std::size_t kIdleBytes = std::size_t(8) << 20;
  Sound load(const std::string& path);
  void collect();
  // Decoded bytes held now.
  std::size_t cachedBytes() const;
  // loops: 1 plays once; the app uses 999 and 9999 for endless loops. A sound without data
  // (from `ahead`) is loaded by its path first.
  std::shared_ptr<Channel> play(const Sound& s, int loops = 1);
  void stop(Channel& c);
  void stopAll();
  // Ended channels raise their sound-complete event.
  void pump();
  // Channels playing now, oldest first.
  std::vector<std::shared_ptr<Channel>> playing() const;
  bool isPlaying(const std::string& path) const;
  // Decodes `path` in a later tick, one such sound a tick, so that its first play does not wait
  // for the decoder in a busy tick (a body with many parts made at once). What is heard, and
  // when, is unchanged: `load` and `play` still decode at once whatever is not decoded yet.
  void prefetch(const std::string& path);
  // A sound to play later, decoded ahead (`prefetch`) rather than now; `play` takes its data
  // from the cache, decoding it then if it has gone.
  Sound ahead(const std::string& path) {
    prefetch(path);
    return Sound{path, nullptr};
  }
  // Told once of each sound file that is missing or cannot be decoded (it stays silent), on the
  // main thread when it is first played.
  std::function<void(const std::string& problem)> onProblem;

 private:
  std::shared_ptr<const SoundData> cached(const std::string& path);
  // Decoded and cached, or known to be missing.
  bool decoded(const std::string& path) const;
  // Drops idle entries while they hold more than `keep` bytes, the least recently loaded first.
  void trimIdle(std::size_t keep);

  SoundBackend& backend_;
  std::string assetsDir_;
  Trace* trace_;
  int nextId_ = 1;
  std::vector<std::shared_ptr<Channel>> live_;
  std::vector<int> silentEnds_;  // channels of missing files, ended at the next pump
  struct Cached {
    std::shared_ptr<const SoundData> data;
    std::uint64_t loaded = 0;  // when last loaded, in loads
  };
  std::unordered_map<std::string, Cached> cache_;
  std::uint64_t loads_ = 0;
  std::deque<std::string> ahead_;                         // to decode, one a pump
  std::unordered_map<std::string, std::string> missing_;  // and why, when the back end said
  std::unordered_set<std::string> toldMissing_;
};

}  // namespace rg
