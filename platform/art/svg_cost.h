#pragma once

#include <string>
#include <string_view>

namespace rg {

// What one drawing may cost to render, judged from its text before librsvg parses it.
//
// A drawing's paths cost in proportion to the pixels they cover, which the rasterizing budget
// assumes. Filters do not: librsvg computes a filter over its whole region whatever part of the
// surface is asked for, and some primitives cost many times a plain pass per pixel (measured,
// seconds per million pixels of filter region: a blur 0.07 to 0.13, turbulence 0.045 an octave,
// a displacement map 0.7, morphology up to 2.5), or crash librsvg outright (a convolution kernel
// of 21 x 21, or more than 400 numbers, aborts the process). So a drawing is refused when:
// - it declares its own document type: entities and attribute defaults could hide anything
//   below from this check;
// - a parameter passes its bound: feTurbulence numOctaves (kMaxOctaves; each further octave
//   adds less than one step of 8-bit colour), feConvolveMatrix order (kMaxKernelSide a side)
//   and kernelMatrix (kMaxKernelSide squared numbers);
// - its filters, weighed in plain passes (filterWeight), times the elements they are applied to,
//   pass kMaxFilterPasses;
// - it has filters and elements that render others again (use, marker, pattern, mask): each
//   would apply the filters again, and they nest.
struct DrawingCost {
  bool filtered = false;  // it has filters: it is to be rasterized whole, never in bands
  int passes = 0;         // what its filters weigh, in plain passes, times their applications
  std::string problem;    // why it is refused: "uses feTurbulence with 1000 octaves, ..."
};

inline constexpr int kMaxOctaves = 8;
inline constexpr int kMaxKernelSide = 5;
inline constexpr int kMaxFilterPasses = 32;

DrawingCost drawingCost(std::string_view text);

}  // namespace rg
