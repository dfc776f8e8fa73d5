/*
 * Rasterizes drawings on background threads and hands back their painted parts. A request enters
 * the queue, moves to the running list while a thread draws it unlocked, and ends among the done
 * rasters until take() collects it. One mutex guards all three lists, and a job changes lists
 * under a single hold of it, so the counts and lookups see it in one place. Threads pause when too
 * many results wait, which means take() has to be called for a long queue to go on.
 */
#include "platform/art/raster_worker.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>

#include "platform/art/svg_document.h"

namespace rg {

// Looks at alpha alone, scanning each row inward from both ends, so the painted middle of a row is
// never read.
PixelBox paintedBox(const RasterImage& image) {
  // Sizes are read once: per-pixel loop conditions that ask the image cost as much as the scan.
  const int w = image.width(), h = image.height();
  if (w <= 0 || h <= 0) return {};
  const int stride = image.stride() / 4;
  const std::uint32_t* pixels = image.row(0);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = pixels + std::ptrdiff_t(y) * stride;
    int first = 0;
    while (first < w && !(row[first] >> 24)) ++first;
    if (first == w) continue;
    // Needs no lower bound: the scan from the left has already found a painted pixel for it to
    // stop at.
    int last = w - 1;
    while (!(row[last] >> 24)) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return {};
  // Grown by one pixel but kept inside the image, then turned from inclusive bounds to a size. In
  // a row of 10 with 3 to 5 painted, the bounds become 2 to 6 and the width 5.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

RasterWorker::Done RasterWorker::made(const Raster& r) {
  Done d;
  d.scale = r.scale;
  d.pad = r.pad;
  d.ok = r.image.ok();
  if (!d.ok) return d;
  d.box = paintedBox(r.image);
  // A blank raster returns with ok true, an empty box and no pixels, which tells it apart from a
  // failed one.
  if (d.box.w <= 0) return d;
  d.pixels.resize(std::size_t(d.box.w) * std::size_t(d.box.h));
  for (int y = 0; y < d.box.h; ++y) {
    const std::uint32_t* row = r.image.row(d.box.y + y) + d.box.x;
    std::copy(row, row + d.box.w, d.pixels.begin() + std::ptrdiff_t(y) * d.box.w);
  }
  // The copy is packed, so its stride is the box's width, and the cover's texels count from the
  // box's corner rather than the raster's.
  d.cover = Cover::of(d.pixels.data(), d.box.w, d.box.w, d.box.h);
  return d;
}

RasterWorker::RasterWorker(std::string assetsDir, int pad, int maxSide, int threads, bool later)
    : assetsDir_(std::move(assetsDir)),
      pad_(pad),
      maxSide_(maxSide),
      count_(std::size_t(std::max(1, threads))) {
  if (!later) start();
}

// Repeated calls do nothing once threads exist, and none start after the end has been signalled.
void RasterWorker::start() {
  std::lock_guard lock(mutex_);
  if (!threads_.empty() || stop_) return;
  for (std::size_t i = 0; i < count_; ++i) threads_.emplace_back([this] { run(); });
}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so a thread that has just checked its wait condition cannot miss the
    // wake-up. Queued jobs are dropped, while a drawing under way is finished before the join
    // returns.
    stop_ = true;
  }
  wake_.notify_all();
  // The threads are moved out so that joining happens without the mutex, which each of them must
  // take again before it can see stop_ and leave.
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  for (std::thread& t : threads) t.join();
}

// Integer division: up to 7 cores give one thread, 8 to 11 give two, and 12 or more give three.
int RasterWorker::threadsFor(int cores) {
  // The window's own thread and the GL driver's want cores too.
  return std::clamp(cores / 4, 1, 3);
}

void RasterWorker::ask(const std::string& svg, double scale, bool urgent) {
  {
    std::lock_guard lock(mutex_);
    auto it =
        std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.svg == svg; });
    if (it != queue_.end()) {
      // A request that is not urgent updates the waiting job in place, keeping its position and
      // urgency. An urgent one removes the job and inserts it anew, so the queue holds one job per
      // drawing. A job already running is left alone, and its raster is delivered as well.
      it->scale = scale;
      it->ahead = false;
      if (!urgent) return;
      queue_.erase(it);
    }
    // Urgent requests go before the others, in the order they came.
    auto at =
        urgent ? std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return !j.urgent; })
               : queue_.end();
    queue_.insert(at, {svg, scale, urgent});
  }
  wake_.notify_all();
}

void RasterWorker::prefetch(const std::string& svg, double scale) {
  {
    std::lock_guard lock(mutex_);
    const auto same = [&](const Job& j) { return j.svg == svg; };
    // Rasters done but not yet taken are not looked at, so a drawing waiting there can be
    // prefetched again.
    if (std::any_of(queue_.begin(), queue_.end(), same) ||
        std::any_of(running_.begin(), running_.end(), same)) {
      return;
    }
    queue_.push_back({svg, scale, false, true});
  }
  wake_.notify_all();
}

// The job keeps its scale and moves behind the urgent ones already waiting. No thread is woken, as
// the amount of work is unchanged.
void RasterWorker::hurry(const std::string& svg) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.svg == svg; });
  if (it == queue_.end() || !it->ahead) return;
  Job job = std::move(*it);
  queue_.erase(it);
  job.ahead = false;
  job.urgent = true;
  queue_.insert(std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return !j.urgent; }),
                std::move(job));
}

// When the answer is false, scale is left as the caller set it.
bool RasterWorker::asked(const std::string& svg, double& scale) const {
  std::lock_guard lock(mutex_);
  // The latest request of it: one waiting, else one under way.
  for (const Job& j : queue_) {
    if (j.svg == svg) {
      scale = j.scale;
      return true;
    }
  }
  for (const Job& j : running_) {
    if (j.svg == svg) {
      scale = j.scale;
      return true;
    }
  }
  return false;
}

std::vector<RasterWorker::Done> RasterWorker::take(double pixels) {
  std::vector<Done> out;
  {
    std::lock_guard lock(mutex_);
    double sum = 0;
    std::size_t n = 0;
    // The sum is tested before each raster is added, so the last one may cross the limit. With a
    // limit of 100 and boxes of 60, 50 and 40 pixels, the first two are taken.
    for (; n < done_.size() && (n == 0 || sum < pixels); ++n) {
      sum += double(done_[n].box.w) * done_[n].box.h;
    }
    out.assign(std::make_move_iterator(done_.begin()),
               std::make_move_iterator(done_.begin() + std::ptrdiff_t(n)));
    done_.erase(done_.begin(), done_.begin() + std::ptrdiff_t(n));
  }
  // Taking rasters makes room, which threads held back by the limit in run() are waiting for.
  if (!out.empty()) wake_.notify_all();
  return out;
}

std::size_t RasterWorker::outstanding() const {
  std::lock_guard lock(mutex_);
  // Generic because it is applied to both Job and Done, which each carry the ahead flag.
  const auto asked = [](const auto& j) { return !j.ahead; };
  return std::size_t(std::count_if(queue_.begin(), queue_.end(), asked) +
                     std::count_if(running_.begin(), running_.end(), asked) +
                     std::count_if(done_.begin(), done_.end(), asked));
}

std::size_t RasterWorker::prefetching() const {
  std::lock_guard lock(mutex_);
  const auto ahead = [](const Job& j) { return j.ahead; };
  return std::size_t(std::count_if(queue_.begin(), queue_.end(), ahead) +
                     std::count_if(running_.begin(), running_.end(), ahead));
}

void RasterWorker::run() {
  // Below the frames: on a machine short of cores the window's frames come first.
#if !defined(__EMSCRIPTEN__)
  setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kNice);
#endif
  // Made before the mutex is taken, so setting up a store holds up neither callers nor the other
  // threads.
  SvgStore store(assetsDir_);
  std::string broke;  // what the store's drawing said as it broke, handed on with its raster
  store.onProblem = [&broke](const std::string& p) { broke = p; };
  std::unique_lock lock(mutex_);
  while (true) {
    // Work waiting, and room for what it makes among the rasters not yet taken.
    wake_.wait(lock, [&] {
      // Running jobs count too, since each will become a held raster. With one thread the limit is
      // 3: two untaken rasters still let one job start, after which the thread waits until
      // something is taken.
      return stop_ || (!queue_.empty() && done_.size() + running_.size() < kHeld + count_);
    });
    if (stop_) return;
    const Job job = std::move(queue_.front());
    queue_.pop_front();
    running_.push_back(job);
    // Drawing happens unlocked, so requests and take() are not blocked for its duration; the copy
    // of the job stays valid whatever happens to the queue.
    lock.unlock();
    Done d;
    // Without a document d keeps ok false but is still delivered, so whoever asked learns of the
    // failure.
    if (const SvgDocument* doc = store.get(job.svg)) {
      d = made(rasterizeSvg(*doc, job.scale, pad_, maxSide_));
    }
    d.svg = job.svg;
    d.asked = job.scale;
    d.ahead = job.ahead;
    d.problem = std::move(broke);
    // A moved-from string has no guaranteed content, so it is emptied lest the next drawing
    // inherit this message.
    broke.clear();
    lock.lock();
    done_.push_back(std::move(d));
    // The scale is compared as well, since another thread may be drawing the same picture at a
    // different one.
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](const Job& j) { return j.svg == job.svg && j.scale == job.scale; });
    if (it != running_.end()) running_.erase(it);
  }
}

}  // namespace rg
