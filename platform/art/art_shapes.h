#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/leaves.h"
#include "platform/art/svg_document.h"

namespace rg {

// Sizes and shapes of SVG drawings, read with librsvg. A drawing's shape is an alpha mask
// rasterized the first time a point is asked of it, at a modest resolution: enough for a finger.
// Masks are kept as runs of one coverage along each row (a shape is mostly wholly in or out), a
// few bytes a row instead of one a pixel, so every drawing ever touched keeps its mask.
class SvgArtShapes : public ArtShapes {
 public:
  // The mask's longest side, in pixels, and the coverage from which a point counts as painted.
  static constexpr int kMaskSide = 512;  // below 65536: a run ends at a 16-bit column
  static constexpr double kMaskMaxScale = 2.0;
  static constexpr double kCoverage = 0.125;

  explicit SvgArtShapes(std::string assetsDir)
      : SvgArtShapes(std::make_shared<SvgStore>(std::move(assetsDir))) {}
  explicit SvgArtShapes(std::shared_ptr<SvgStore> store) : store_(std::move(store)) {}

  Rect extent(const std::string& svg) override;
  bool covers(const std::string& svg, Point p) override;
  std::string problem(const std::string& svg) override { return store_->problem(svg); }

  // The parsed drawings, to share with a renderer.
  const std::shared_ptr<SvgStore>& store() const { return store_; }
  std::size_t masksMade() const { return masks_.size(); }
  // What the masks hold, in bytes.
  std::size_t maskBytes() const;

 private:
  struct Run {
    std::uint16_t end;  // the first pixel after it
    std::uint8_t alpha;
  };
  struct Mask {
    int width = 0;
    int height = 0;
    double scale = 1;                 // pixels per drawing unit
    std::vector<std::uint32_t> rows;  // row y's runs: runs[rows[y]] to runs[rows[y + 1]]
    std::vector<Run> runs;
    std::uint8_t at(int x, int y) const;
  };
  const Mask* mask(const std::string& svg);

  std::shared_ptr<SvgStore> store_;
  std::unordered_map<std::string, Mask> masks_;
};

}  // namespace rg
