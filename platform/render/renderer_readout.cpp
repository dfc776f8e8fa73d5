/*
 * Shows frame timing as one line of text with a dark copy behind it. frame() adds up the drawing
 * time of each frame and, once half a second has passed, rebuilds the line and restarts the sums;
 * ownBounds() and draw() read that line, so the text and size hold between rebuilds. Times are
 * means over the span, while the counts and the overdraw are those of the latest frame.
 */
#include "platform/render/renderer_readout.h"

#include <cstdio>

#include "engine/canvas.h"

namespace rg {

namespace {
constexpr double kSize = 22;
constexpr double kAdvance = kSize * 0.61;  // the monospaced font's advance
constexpr double kMargin = 8;
}  // namespace

FrameReadout::FrameReadout() : DisplayObject(Kind::Other, nullptr) {
  style_.font = "DejaVu Sans Mono Bold";
  style_.size = kSize;
  style_.width = kAdvance * 2;
  style_.height = kSize * 1.4;
  style_.color = 0xffe040;
  shadow_ = style_;
  shadow_.color = 0x000000;
  mouseEnabled = mouseChildren = false;
  since_ = std::chrono::steady_clock::now();
}

void FrameReadout::frame(const RenderStats& stats, double drawSeconds, int outputWidth,
                         int outputHeight) {
  ++frames_;
  drawSeconds_ += drawSeconds;
  const auto now = std::chrono::steady_clock::now();
  const double span = std::chrono::duration<double>(now - since_).count();
  // An empty line is filled on the first call without waiting. Later, 30 frames over 0.5 s give
  // 60.0 fps and 16.7 ms.
  if (span < 0.5 && !line_.empty()) return;
  char text[192];
  const double pixels = double(outputWidth) * outputHeight;
  std::snprintf(
      text, sizeof text,
      "%5.1f fps %5.1f ms draw %4.1f ms  calls %llu parts %llu hidden %llu still %llu  %.2fx",
      frames_ / span, 1000 * span / frames_, 1000 * drawSeconds_ / frames_,
      static_cast<unsigned long long>(stats.calls), static_cast<unsigned long long>(stats.draws),
      static_cast<unsigned long long>(stats.covered), static_cast<unsigned long long>(stats.still),
      pixels > 0 ? stats.pixels / pixels : 0.0);
  line_ = text;
  since_ = now;
  frames_ = 0;
  drawSeconds_ = 0;
}

Rect FrameReadout::ownBounds() const {
  return {0, 0, kMargin * 2 + kAdvance * double(line_.size()), kMargin * 2 + kSize * 1.4};
}

void FrameReadout::draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const {
  for (std::size_t i = 0; i < line_.size(); ++i) {
    if (line_[i] == ' ') continue;
    const std::string one(1, line_[i]);
    // Placed by index, so skipped spaces still take up their advance: character 2 sits at 8 + 2 *
    // 13.42 = 34.84.
    const double x = kMargin + kAdvance * double(i);
    canvas.text(shadow_, one, m * Affine{1, 0, 0, 1, x + 2, kMargin + 2}, c);
    canvas.text(style_, one, m * Affine{1, 0, 0, 1, x, kMargin}, c);
  }
}

}  // namespace rg
