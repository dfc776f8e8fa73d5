#pragma once

#include <cstdint>
#include <string>

#include "engine/event.h"

namespace rg {

// An ad request; a new one is made at each preparation.
struct AdRequest {
  std::uint64_t serial = 0;
};

// A mobile ad network's interstitial client. Its events (AdOpened, AdClosed, AdFailed, AdLeftApp)
// arrive on the main thread between frames.
class AdClient : public EventEmitter {
 public:
  virtual void initialise(const std::string& applicationId) = 0;
  virtual void initialiseInterstitial(const std::string& unitId) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

// Opens a store page or web link outside the app.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

// The app's life on the device: Activate, Deactivate and KeyDown events (the key in Event::key;
// a handler cancels the key's default action with preventDefault), and requests to the device.
class Lifecycle : public EventEmitter {
 public:
  virtual void exit() = 0;
  virtual void setFrameRate(double perSecond) = 0;
  virtual void setQuality(const std::string& quality) = 0;
  virtual void collectMemory() = 0;
};

// Seedable uniform numbers in [0, 1), the same sequence on every platform for one seed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  double next() {
    // xorshift64*: small, fast and well spread for picking pictures.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545f4914f6cdd1dull;
    return double(r >> 11) * (1.0 / 9007199254740992.0);
  }

 private:
  std::uint64_t state_;
};

}  // namespace rg
