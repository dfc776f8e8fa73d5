#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/render/offscreen_renderer.h"

namespace rg::test {

// How far two pictures of one frame are apart, judged as the browser's pictures are against the
// desktop's (tests/web/compare-screens.mjs): alike when the mean difference is under kMean
// levels of 255 over every channel and under kShare of the pixels are off by more than kFar in
// any channel (edges smoothed differently differ by a few levels; a missing or misplaced drawing
// by far more, over a large share).
struct PictureDifference {
  static constexpr double kMean = 2.0;
  static constexpr int kFar = 64;
  static constexpr double kShare = 0.01;

  double mean = 0;   // levels of 255, over every channel
  double share = 0;  // of the pixels, off by more than kFar in some channel

  bool alike() const { return mean < kMean && share < kShare; }

  static PictureDifference of(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.width <= 0 || a.height <= 0) {
      return {255, 1};
    }
    double sum = 0;
    std::size_t far = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const std::uint32_t p = a.at(x, y), q = b.at(x, y);
        int most = 0;
        for (int shift : {16, 8, 0}) {
          const int e = std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
          sum += e;
          most = std::max(most, e);
        }
        far += most > kFar;
      }
    }
    const double n = double(a.width) * a.height;
    return {sum / (3 * n), double(far) / n};
  }
};

}  // namespace rg::test
