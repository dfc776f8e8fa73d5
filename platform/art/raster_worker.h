#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/art/raster.h"
#include "platform/art/raster_cover.h"

namespace rg {

// The painted pixels' box of a raster grown by one clear pixel, within the image; empty when
// nothing is painted.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};
PixelBox paintedBox(const RasterImage& image);

// Drawings rasterized on a thread of their own, at a lower priority than the frames: a large
// drawing, or one under a filter whose cost does not shrink with the rows asked, costs the frames
// that show it nothing but the upload. The thread reads the drawings from the files of its own
// store (librsvg's parsed trees are not shared between threads) and starts with the first
// request.
class RasterWorker {
 public:
  struct Done {
    std::string svg;
    double asked = 0;  // the scale asked; the raster's own may be lower (see rasterizeSvg)
    Raster raster;     // an image that is not ok when the drawing is missing or broken
    PixelBox box;      // its painted part
    Cover cover;       // of the painted part
  };

  RasterWorker(std::string assetsDir, int pad, int maxSide);
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Asks for `svg` at `scale`; a request of the same drawing that has not started yet is
  // replaced by this one.
  void ask(const std::string& svg, double scale);
  // Whether a request of `svg` is waiting or under way, and at which scale.
  bool asked(const std::string& svg, double& scale) const;
  // The rasters done since the last call, oldest first.
  std::vector<Done> take();
  // Requests waiting, under way or done and not taken.
  std::size_t outstanding() const;

 private:
  struct Job {
    std::string svg;
    double scale;
  };
  void run();

  std::string assetsDir_;
  int pad_, maxSide_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<Done> done_;
  Job current_{};
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything it reads is made
};

}  // namespace rg
