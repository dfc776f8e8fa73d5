#pragma once

#include <array>
#include <cstdint>

#include "coloring/palette.h"
#include "engine/services.h"

namespace rg {

// A palette swatch: the library clip `Colours`, carrying its index in the page's palette.
struct Swatch : Behaviour {
  std::int32_t index = 0;
};

// A coloring page: a line drawing whose regions (the children of `holder`) take the chosen
// colour where they are clicked, and the palette of twenty swatches that the page makes itself.
// Made anew each time it is shown, so it always opens uncoloured with black chosen.
class ColoringPage : public Behaviour {
 public:
  ColoringPage(Services& services, Clip& clip);

  std::int32_t currentColor() const { return currentColor_; }

 private:
  void start();
  void chooseSwatch(Event& e);
  // Every region whose drawn shape covers the point takes the colour, from the bottom up.
  void paint(Point stage);
  // A region lies under the point.
  bool onDrawing(Point stage) const;
  // The touch's target is the drawing: the regions' holder or the page's own paper.
  bool onTheDrawing(const Event& e) const;
  void tint(DisplayObject& element, std::uint32_t rgb);

  Services& services_;
  Clip& clip_;
  std::array<std::uint32_t, 20> palette_{};
  std::int32_t currentColor_ = 0;
  bool downOnDrawing_ = false;  // the press now held went down on the drawing, on a region
  Handler chooseSwatch_, drawingDown_, drawingUp_;
};

// Binds the page logic to a page's class name.
void bindColoringPage(Services& services, const char* className);

}  // namespace rg
