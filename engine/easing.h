#pragma once

#include <cmath>
#include <cstdint>

namespace rg {

// Quadratic ease-out is the default: a fade or slide that starts at once and settles gently,
// which reads well for the volume fades and opacity changes that name no easing.
enum class Ease : std::uint8_t { Default, Linear, QuadOut, BackOut, SineIn, SineOut, SineInOut };

inline double ease(Ease e, double t) {
  constexpr double kPi = 3.14159265358979323846;
  constexpr double kBack = 1.70158;  // the usual overshoot
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::BackOut: {
      const double u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::SineIn:
      return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut:
      return std::sin(t * kPi / 2);
    case Ease::SineInOut:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::Default:
    case Ease::QuadOut:
      return 1 - (1 - t) * (1 - t);
  }
  return t;
}

}  // namespace rg
