#pragma once

#include <cmath>

namespace rg {

// Pixel coordinates are kept within this distance of the origin before they become ints: art
// scaled far past any target still gives sane rectangles, and converting a float beyond an int's
// range (or NaN) is undefined.
constexpr double kFarPixels = 1e9;

inline double nearPixels(double v) {
  return v > kFarPixels ? kFarPixels : v > -kFarPixels ? v : -kFarPixels;  // NaN: the far left
}
inline int floorPixel(double v) {
  return int(std::floor(nearPixels(v)));
}
inline int ceilPixel(double v) {
  return int(std::ceil(nearPixels(v)));
}

}  // namespace rg
