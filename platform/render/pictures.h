#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display_object.h"
#include "engine/leaves.h"

namespace rg {

// Drawing without a display: the shapes of the app's SVG art for hit tests and bounds, and
// pictures of the current frame as PNG files, drawn on the CPU as the window draws a frame.
class Pictures {
 public:
  explicit Pictures(std::string assetsDir);
  ~Pictures();
  ArtShapes* shapes();
  // Told once of each drawing that turns out broken when it is first rendered.
  void onDrawingProblem(std::function<void(const std::string& problem)> report);
  bool png(const DisplayObject& root, double stageW, double stageH, int outW, int outH,
           const std::string& file, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rg
