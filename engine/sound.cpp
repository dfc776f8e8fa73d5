#include "engine/sound.h"

#include <algorithm>

#include "engine/trace.h"

namespace rg {

void Channel::setVolume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  if (playing_ && backend_) backend_->setVolume(id_, volume_);
}

std::shared_ptr<const SoundData> SoundSystem::cached(const std::string& path) {
  {
    if (auto it = cache_.find(path); it != cache_.end()) {
      it->second.loaded = ++loads_;
      return it->second.data;
    }
    if (missing_.count(path)) return nullptr;
  }
  // Only app paths reach here ("sound/..."); nothing outside the assets folder is asked for.
  auto data = backend_.decode(assetsDir_ + "/" + path);
  if (data) {
    // Room is made first, so that once the new one is idle too, the idle ones fit.
    trimIdle(kIdleBytes > data->bytes ? kIdleBytes - data->bytes : 0);
    cache_[path] = Cached{data, ++loads_};
  } else {
    missing_.emplace(path, backend_.lastProblem());
  }
  return data;
}

void SoundSystem::trimIdle(std::size_t keep) {
  // Idle: held by the cache alone.
  std::vector<decltype(cache_)::iterator> idle;
  std::size_t bytes = 0;
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->second.data.use_count() == 1) {
      idle.push_back(it);
      bytes += it->second.data->bytes;
    }
  }
  if (bytes <= keep) return;
  std::sort(idle.begin(), idle.end(),
            [](const auto& a, const auto& b) { return a->second.loaded < b->second.loaded; });
  for (auto it : idle) {
    if (bytes <= keep) break;
    bytes -= it->second.data->bytes;
    cache_.erase(it);
  }
}

void SoundSystem::collect() {
  trimIdle(0);
}

std::size_t SoundSystem::cachedBytes() const {
  std::size_t n = 0;
  for (const auto& [path, c] : cache_) n += c.data->bytes;
  return n;
}

SoundSystem::~SoundSystem() {
  for (auto& c : live_) {
    c->playing_ = false;
    backend_.stop(c->id());
  }
}

Sound SoundSystem::load(const std::string& path) {
  return Sound{path, cached(path)};
}

std::shared_ptr<Channel> SoundSystem::play(const Sound& given, int loops) {
  const Sound s = given.data || given.path.empty() ? given : load(given.path);
  loops = std::max(1, loops);
  auto ch = std::make_shared<Channel>(nextId_++, s.path, &backend_);
  if (trace_) {
    trace_->event("play " + s.path + " ch=" + std::to_string(ch->id()) +
                  " loops=" + std::to_string(loops));
  }
  // A missing file plays silently for no time: it ends at the next pump, as a sound of no length
  // would, so whatever waits for its end (the guide's mouth) is never left waiting.
  if (!s.data) {
    silentEnds_.push_back(ch->id());
    if (onProblem && toldMissing_.insert(s.path).second) {
      const auto why = missing_.find(s.path);
      const std::string what = why == missing_.end() || why->second.empty()
                                   ? "is missing or cannot be decoded"
                                   : why->second;
      onProblem("sound '" + s.path + "' " + what + "; it stays silent");
    }
  }
  if (s.data && !backend_.start(ch->id(), s.data, loops, ch->volume())) {
    // The mixer is full: the oldest sound that may be cut makes room; the music is never cut.
    // With no room at all the new sound ends at once, like a missing file, rather than being
    // listed as playing and never ending.
    auto victim = std::find_if(live_.begin(), live_.end(), [](const auto& c) { return !c->keep; });
    if (victim != live_.end()) stop(**victim);
    if (victim == live_.end() || !backend_.start(ch->id(), s.data, loops, ch->volume())) {
      silentEnds_.push_back(ch->id());
    }
  }
  live_.push_back(ch);
  return ch;
}

void SoundSystem::stop(Channel& c) {
  if (!c.playing_) return;
  c.playing_ = false;
  backend_.stop(c.id());
  std::erase_if(live_, [&](const auto& p) { return p.get() == &c; });
  if (trace_) trace_->event("stop ch=" + std::to_string(c.id()));
}

void SoundSystem::stopAll() {
  auto all = std::move(live_);
  live_.clear();
  for (auto& c : all) {
    c->playing_ = false;
    backend_.stop(c->id());
  }
  if (trace_) trace_->event("stopall");
}

bool SoundSystem::decoded(const std::string& path) const {
  return cache_.count(path) > 0 || missing_.count(path) > 0;
}

void SoundSystem::prefetch(const std::string& path) {
  if (std::find(ahead_.begin(), ahead_.end(), path) == ahead_.end()) ahead_.push_back(path);
}

void SoundSystem::pump() {
  backend_.advance();
  // One a tick: a tick that asks for several (a screen entered) stays as short as it was.
  while (!ahead_.empty()) {
    const std::string path = std::move(ahead_.front());
    ahead_.pop_front();
    if (decoded(path)) continue;
    cached(path);
    break;
  }
  std::vector<int> ended = std::move(silentEnds_);
  silentEnds_.clear();
  for (int id : backend_.takeFinished()) ended.push_back(id);
  for (int id : ended) {
    auto it =
        std::find_if(live_.begin(), live_.end(), [&](const auto& c) { return c->id() == id; });
    if (it == live_.end()) continue;  // stopped by code in the meantime: no event
    auto ch = *it;
    live_.erase(it);
    ch->playing_ = false;
    if (trace_) trace_->event("end ch=" + std::to_string(id));
    Event e;
    e.type = EventType::SoundComplete;
    ch->emit(e);
  }
}

std::vector<std::shared_ptr<Channel>> SoundSystem::playing() const {
  return live_;
}

bool SoundSystem::isPlaying(const std::string& path) const {
  return std::any_of(live_.begin(), live_.end(), [&](const auto& c) { return c->path() == path; });
}

}  // namespace rg
