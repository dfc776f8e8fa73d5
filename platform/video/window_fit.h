#pragma once

#include <algorithm>
#include <cmath>

namespace rg {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where a window asked for at w x h goes on a display whose usable area (without panels and
// docks) is `usable`, when its frame adds `left`, `top`, `right`, `bottom` pixels around it: as
// asked when it fits; else shrunk, keeping its aspect, until window and frame fit. Centred in
// the usable area, so the whole window, its corners too, is on the screen.
inline WindowRect fitWindow(int w, int h, WindowRect usable, int left = 0, int top = 0,
                            int right = 0, int bottom = 0) {
  w = std::max(1, w);
  h = std::max(1, h);
  const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
  WindowRect r{0, 0, w, h};
  if (roomW > 0 && roomH > 0 && (w > roomW || h > roomH)) {
    const double scale = std::min(double(roomW) / w, double(roomH) / h);
    r.w = std::max(1, int(std::floor(w * scale)));
    r.h = std::max(1, int(std::floor(h * scale)));
  }
  r.x = usable.x + left + std::max(0, (roomW - r.w) / 2);
  r.y = usable.y + top + std::max(0, (roomH - r.h) / 2);
  return r;
}

}  // namespace rg
