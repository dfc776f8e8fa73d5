#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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
  // A raster made: only its painted part is kept, `box.w` pixels a row.
  struct Done {
    std::string svg;
    double asked = 0;  // the scale asked
    double scale = 0;  // the raster's own (lower than asked past the largest texture)
    int pad = 0;
    bool ok = false;  // false when the drawing is missing or broken
    PixelBox box;     // the painted part, in pixels of the whole raster
    std::vector<std::uint32_t> pixels;
    Cover cover;  // of the painted part
    // What the drawing turned out to be as it rendered (its body broken behind a good root),
    // for the cache's store to say once: "drawing '...' ...; it shows blank". Else empty.
    std::string problem;
    bool ahead = false;  // asked by prefetch and by no frame since
  };
  // A worker holds at most this many rasters made and not taken, besides one under way a
  // thread: a screen's many drawings asked at once are not all held in memory at once.
  static constexpr std::size_t kHeld = 2;

  // `threads` threads, each with a store of its own; `later`: they start with start(), and
  // requests wait until then.
  RasterWorker(std::string assetsDir, int pad, int maxSide, int threads = 1, bool later = false);
  void start();
  // How many threads suit a process that may run on `cores` cores.
  static int threadsFor(int cores);
  // How much lower than the frames' the threads' priority is.
  static constexpr int kNice = 5;
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  // Asks for `svg` at `scale`; a request of the same drawing that has not started yet is
  // replaced by this one. Urgent ones (a drawing shown soft meanwhile) are made before the
  // others (a level asked ahead, a still drawing's sharper texture).
  void ask(const std::string& svg, double scale, bool urgent = true);
  // Asks for `svg` at `scale` ahead of any frame's need (art of a screen about to show), after
  // every other request; nothing when a request of the drawing is out already. A frame's request
  // of it later takes its place.
  void prefetch(const std::string& svg, double scale);
  // A frame now waits for `svg`, asked only ahead: its waiting request goes with the frames'
  // urgent ones instead of after every other. Nothing for one under way or asked by a frame.
  void hurry(const std::string& svg);
  // Whether a request of `svg` is waiting or under way, and at which scale.
  bool asked(const std::string& svg, double& scale) const;
  // Rasters done, oldest first: as many as come to at most `pixels` of painted parts, and at
  // least one.
  std::vector<Done> take(double pixels);
  // The painted part of a raster, as a worker hands it over.
  static Done made(const Raster& r);
  // Requests of frames waiting, under way or done and not taken (not those only prefetched).
  std::size_t outstanding() const;
  // Prefetch requests waiting or under way.
  std::size_t prefetching() const;

 private:
  struct Job {
    std::string svg;
    double scale;
    bool urgent = true;
    bool ahead = false;  // prefetched
  };
  void run();

  std::string assetsDir_;
  int pad_, maxSide_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // work asked, a raster taken, or the end
  std::deque<Job> queue_;
  std::vector<Job> running_;
  std::vector<Done> done_;
  bool stop_ = false;
  std::size_t count_;
  std::vector<std::thread> threads_;  // last: they start once everything they read is made
};

}  // namespace rg
