#pragma once

#include <cstdint>

namespace rg {

enum class Prop : std::uint8_t { X, Y, ScaleX, ScaleY, Rotation, Alpha, Brightness, Volume, Count };

// Anything whose numbers a tween can drive: a display element or a sound channel.
class Tweenable {
 public:
  virtual ~Tweenable() = default;
  virtual double get(Prop p) const = 0;
  virtual void set(Prop p, double v) = 0;
};

}  // namespace rg
