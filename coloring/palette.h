#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rg {

// The palette of a coloring page, in the order of its swatches.
inline constexpr std::array<std::uint32_t, 20> kPalette = {
    0x000000,  // black
    0x635E5A,  // dark grey
    0xC0BEBB,  // light grey
    0xFFFFFF,  // white
    0xF4DD7D,  // pale yellow
    0xF6B65F,  // light orange
    0xF7C004,  // yellow
    0xBC9204,  // dark yellow
    0x81472C,  // brown
    0x9A2224,  // dark red
    0xFF0000,  // red
    0xFF6968,  // light red
    0xFF6A10,  // orange
    0xCF72A1,  // pink
    0x25C2F5,  // sky blue
    0x4451B9,  // blue
    0x487BBC,  // mid blue
    0x2D4B67,  // dark blue
    0x135613,  // dark green
    0x77A72F,  // green
};

// Swatch i stands at (kSwatchX0 + kSwatchDx * i, kSwatchY), page units: one row along the bottom.
inline constexpr double kSwatchX0 = 150;
inline constexpr double kSwatchDx = 88;
inline constexpr double kSwatchY = 1438;

// "#RRGGBB", as the trace writes colours.
inline std::string hexColour(std::uint32_t rgb) {
  static const char* digits = "0123456789ABCDEF";
  std::string s = "#";
  for (int shift = 20; shift >= 0; shift -= 4) s += digits[(rgb >> shift) & 0xf];
  return s;
}

}  // namespace rg
