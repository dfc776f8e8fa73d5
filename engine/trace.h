#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace rg {

// The event trace of a run: one line per event, each starting with the tick.
class Trace {
 public:
  explicit Trace(std::ostream* out = nullptr) : out_(out) {}
  void setTick(std::uint64_t t) { tick_ = t; }
  std::uint64_t tick() const { return tick_; }
  bool enabled() const { return out_ != nullptr; }
  void event(const std::string& text) {
    if (out_) *out_ << tick_ << ' ' << text << '\n';
  }
  // A line without a tick (the driver's print and channels output).
  void plain(const std::string& text) {
    if (out_) *out_ << text << '\n';
  }

 private:
  std::ostream* out_;
  std::uint64_t tick_ = 0;
};

}  // namespace rg
