/*
 * Writes timing lines for ticks and frames to a text file, reading the clocks as each line is
 * written. The constructor opens the file; without an open one, tick(), frame() and end() do
 * nothing. The two counters feed the closing line.
 */
#include "desktop/frame_log.h"

#include <sys/resource.h>

#include <ctime>
#include <iomanip>

#include "platform/base/parse_number.h"

namespace rg {

namespace {

double seconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  // 2 s and 500000000 ns give 2.5.
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

}  // namespace

FrameLog::FrameLog(const std::string& path, std::string& error) {
  if (path.empty()) return;
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "the frame log " + quote(path) + " cannot be written";
    return;
  }
  // Fixed notation stays set on the stream, so setprecision() counts decimals: 6 for seconds, 4
  // for milliseconds.
  out_ << std::fixed;
}

FrameLog::~FrameLog() {
  end();
}

double FrameLog::now() {
  return seconds(CLOCK_MONOTONIC);
}

double FrameLog::cpu() {
  return seconds(CLOCK_PROCESS_CPUTIME_ID);
}

long FrameLog::peakResidentKib() {
  rusage u{};
  // Linux gives ru_maxrss in KiB already; a failed call yields 0.
  return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : 0;
}

void FrameLog::tick(std::uint64_t tick, double logicSeconds) {
  if (!on()) return;
  ++ticks_;
  out_ << "tick " << tick << std::setprecision(6) << " t=" << now() << " cpu=" << cpu()
       << std::setprecision(4) << " logic_ms=" << 1000 * logicSeconds << '\n';
}

void FrameLog::frame(std::uint64_t tick, const Frame& f) {
  if (!on()) return;
  ++frames_;
  out_ << "frame " << tick << std::setprecision(6) << " t=" << now() << " cpu=" << cpu()
       << std::setprecision(4) << " draw_ms=" << 1000 * f.drawSeconds << " rasters=" << f.rasters
       << " calls=" << f.calls << " texture_bytes=" << f.textureBytes
       << " settled=" << (f.settled ? 1 : 0) << " soft=" << f.soft << '\n';
}

void FrameLog::end() {
  if (!on() || ended_) return;
  // Keeps the destructor from adding a second closing line after an explicit call.
  ended_ = true;
  out_ << "end" << std::setprecision(6) << " t=" << now() << " cpu=" << cpu()
       << " peak_rss_kib=" << peakResidentKib() << " ticks=" << ticks_ << " frames=" << frames_
       << '\n';
  // The file stays open until the object goes, so the lines are pushed out now.
  out_.flush();
}

}  // namespace rg
