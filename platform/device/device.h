#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/platform.h"
#include "engine/runtime.h"

namespace rg {

// The app's lifecycle for both back ends. Activations are reported only after a deactivation, so
// the one a platform sends at launch never starts anything twice.
class Device : public Lifecycle {
 public:
  explicit Device(Runtime& rt) : rt_(rt) {}

  void exit() override;
  void setFrameRate(double perSecond) override;
  void setQuality(const std::string& q) override { quality_ = q; }
  // Decoded sounds that nothing holds any more are let go.
  void collectMemory() override {
    ++collections_;
    rt_.sound().collect();
  }

  // Input from the platform.
  void activate();
  void deactivate();
  // Returns true when a handler cancelled the key's default action.
  bool key(Key k);

  bool exited() const { return exited_; }
  bool active() const { return active_; }
  const std::string& quality() const { return quality_; }
  int collections() const { return collections_; }

 private:
  Runtime& rt_;
  bool active_ = true;
  bool exited_ = false;
  std::string quality_ = "high";
  int collections_ = 0;
};

// Links: recorded in the trace, and opened by the platform where it can. The opener returns
// false with a reason when it could not open the link (no browser or store on the machine): one
// line then says so on `diagnostics`, since the child's press would otherwise do nothing at all.
class Links : public LinkOpener {
 public:
  using Opener = std::function<bool(const std::string& url, std::string& error)>;
  Links(Trace& trace, Opener opener = nullptr, std::ostream* diagnostics = nullptr)
      : trace_(trace), opener_(std::move(opener)), diagnostics_(diagnostics) {}
  void open(const std::string& url) override;
  // Links opened so far in this app's run.
  std::uint64_t opened() const { return opened_; }

 private:
  Trace& trace_;
  Opener opener_;
  std::ostream* diagnostics_;
  std::uint64_t opened_ = 0;
};

}  // namespace rg
