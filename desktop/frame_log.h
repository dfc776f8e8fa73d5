#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace rg {

// What a window did, written as it happens for measuring: one line per tick of the app's logic
// and one per frame shown, then one at the end. Times are seconds of the monotonic clock (the one
// a harness reads before it starts the program, so start-up can be told from outside), CPU is
// the whole process's, every thread's. The window and the bare window of the benchmarks write
// the same lines, so the two are measured alike:
//
//   tick N t=T cpu=C logic_ms=L
//   frame N t=T cpu=C draw_ms=D rasters=R calls=K texture_bytes=B settled=S soft=F
//   end t=T cpu=C peak_rss_kib=M ticks=N frames=F
//
// N of a frame is the number of ticks run before it; F the drawings it drew softer than their
// scale (standing in while their own textures are made).
class FrameLog {
 public:
  // An empty path logs nothing; a file that cannot be written says so in `error`.
  FrameLog(const std::string& path, std::string& error);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool on() const { return out_.is_open(); }
  void tick(std::uint64_t tick, double logicSeconds);
  struct Frame {
    double drawSeconds = 0;
    std::uint64_t rasters = 0;  // drawings rasterized for this frame
    std::uint64_t calls = 0;    // draw calls
    std::size_t textureBytes = 0;
    bool settled = true;  // its art drawn as it will stay (nothing provisional)
    std::uint64_t soft = 0;
  };
  void frame(std::uint64_t tick, const Frame& f);
  // Written once, by the destructor if not before.
  void end();

  // The monotonic clock and the process's CPU time, in seconds; the peak resident size in KiB.
  static double now();
  static double cpu();
  static long peakResidentKib();

 private:
  std::ofstream out_;
  std::uint64_t ticks_ = 0, frames_ = 0;
  bool ended_ = false;
};

}  // namespace rg
