// Every screen of the app (bench/screens.h) measured against its floors, on the real app reached
// by its driver script:
//
//  BM_Screen/NAME/W/H  per frame, in the same run and interleaved: the logic's tick against the
//    16.7 ms of a 60 Hz frame (`tick_of_frame`), and the frame's composition, timed alone up to
//    the GPU's finish (one frame per wait, as presenting does), against one stage-sized texture
//    copied opaque (`ratio`) and blended (`ratio_blend`). Draw calls, parts, overdraw, masked
//    pieces composed, and the drawings rasterized per frame (`rasters_per_frame`; a steady
//    screen that rasterizes after its warm-up fails). `changing` is the share of frames whose
//    picture differs from the one before (the window draws only those).
//    A steady screen: one iteration is one frame. A change (a drive-in, a completed puzzle's
//    reward): one iteration is the whole change, on a fresh app and renderer that first drew the
//    screen before it, as the window had; its worst frame is reported too.
//  BM_Headless/NAME  simulated seconds per second of wall time, on the screen, through the
//    scenario driver as `rescue-garage --headless` runs it (`x_real_time`; the goal is 1000).
//
// Medians over the iterations; run with --benchmark_repetitions=N for the spread of runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/screens.h"
#include "desktop/app.h"
#include "harness/driver.h"
#include "platform/art/art_shapes.h"
#include "platform/art/raster.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/sound/headless_sound.h"

namespace rg {
namespace {

using Clock = std::chrono::steady_clock;
using bench::Screen;

constexpr double kFrame = 1.0 / 60;
// The window's budget of rasterizing in one frame (SdlWindow): past it large art comes half
// sharp first, so that a frame that meets much new art stays short.
constexpr double kWindowRasterBudget = 0.02;

double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The real app, headless, brought to a screen by its row's script.
struct Visit {
  explicit Visit(const std::shared_ptr<SvgStore>& store, const Screen& s)
      : shapes(store), app(options(), sound, &shapes, trace, diagnostics) {
    app.launch();
    error = run(s.reach);
    if (error.empty() && !s.needs.empty() && !app.runtime().root()->find(s.needs)) {
      error = "needs " + s.needs + ", which these assets do not have yet";
    }
  }
  static App::Options options() {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    o.headless = true;
    return o;
  }
  // Runs driver lines; the error, or empty.
  std::string run(const std::string& script) {
    DriverTarget target{app.runtime(), app.device(), app.ads(), [this] { app.tick(); }, nullptr};
    std::ostringstream out, err;
    return runScript(script, target, out, err) == 0 ? std::string() : err.str();
  }
  const DisplayObject& root() { return *app.runtime().root(); }

  SvgArtShapes shapes;
  HeadlessSound sound;
  Trace trace{nullptr};
  std::ostringstream diagnostics;
  App app;
  std::string error;
};

// One frame of the app as the window makes it: the row's move, a tick of logic, the picture.
class Frames {
 public:
  Frames(const std::shared_ptr<SvgStore>& store, const Screen& s, int w, int h)
      : screen_(s), w_(w), h_(h), gpu_(store), visit_(store, s) {
    if (!gpu_.ok()) {
      error_ = gpu_.error();
      return;
    }
    if (!visit_.error.empty()) {
      error_ = visit_.error;
      return;
    }
    gpu_.renderer()->textures().setRasterBudget(kWindowRasterBudget);
    makeFloor(store);
  }
  const std::string& error() const { return error_; }
  Visit& visit() { return visit_; }

  struct Times {
    double tick = 0, frame = 0, opaque = 0, blend = 0;
    std::uint64_t rasters = 0;
    bool changed = false;
  };
  Times next() {
    Times t;
    if (!screen_.each.empty()) visit_.run(screen_.each[moves_++ % screen_.each.size()]);
    auto a = Clock::now();
    visit_.app.tick();
    t.tick = seconds(a, Clock::now());
    const std::uint64_t serial = visit_.root().changeSerial();
    t.changed = serial != last_;
    last_ = serial;
    const std::uint64_t before = gpu_.renderer()->stats().rasterizations;
    t.frame = timed([&] { draw(); });
    t.rasters = gpu_.renderer()->stats().rasterizations - before;
    t.opaque = copy(SDL_BLENDMODE_NONE);
    t.blend = copy(SDL_BLENDMODE_BLEND);
    return t;
  }
  // A frame drawn without a tick: what the window showed before a change began.
  void drawOnly() {
    timed([&] { draw(); });
  }
  const RenderStats& stats() { return gpu_.renderer()->stats(); }

 private:
  void draw() {
    std::string error;
    gpu_.draw(visit_.root(), 2048, 1536, w_, h_, error);
  }
  template <typename F>
  double timed(F&& f) {
    gpu_.finish();
    const auto a = Clock::now();
    f();
    gpu_.finish();
    return seconds(a, Clock::now());
  }
  // The floor: a stage-sized drawing rasterized at the output size, copied onto the target.
  void makeFloor(const std::shared_ptr<SvgStore>& store) {
    const SvgDocument* doc = store->get("art/garage/backdrop.svg");
    if (!doc) {
      error_ = "no floor drawing";
      return;
    }
    Raster raster = rasterizeSvg(*doc, double(w_) / 2048, 0, 8192);
    floor_.reset(SDL_CreateTexture(gpu_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   raster.image.width(), raster.image.height()));
    SDL_UpdateTexture(floor_.get(), nullptr, raster.image.row(0), raster.image.stride());
  }
  double copy(SDL_BlendMode mode) {
    SDL_Texture* target = SDL_GetRenderTarget(gpu_.sdl());
    return timed([&] {
      SDL_SetRenderTarget(gpu_.sdl(), target);
      SDL_SetTextureBlendMode(floor_.get(), mode);
      SDL_RenderCopy(gpu_.sdl(), floor_.get(), nullptr, nullptr);
    });
  }

  const Screen& screen_;
  int w_, h_;
  OffscreenRenderer gpu_;
  Visit visit_;
  TexturePtr floor_;
  std::string error_;
  std::size_t moves_ = 0;
  std::uint64_t last_ = ~std::uint64_t{0};
};

const std::shared_ptr<SvgStore>& store() {
  static const auto s = std::make_shared<SvgStore>(RG_ASSETS_DIR);
  return s;
}

struct Series {
  std::vector<double> tick, frame, ratio, ratioBlend, opaque, blend;
  double changed = 0, rasters = 0, worst = 0, worstTick = 0, worstOverBlend = 0;
  int frames = 0;
  void add(const Frames::Times& t) {
    tick.push_back(t.tick);
    frame.push_back(t.frame);
    opaque.push_back(t.opaque);
    blend.push_back(t.blend);
    ratio.push_back(t.frame / t.opaque);
    ratioBlend.push_back(t.frame / t.blend);
    changed += t.changed;
    rasters += double(t.rasters);
    worst = std::max(worst, t.frame);
    worstTick = std::max(worstTick, t.tick);
    ++frames;
  }
};

void report(benchmark::State& state, const Series& s, const RenderStats& stats, int w, int h) {
  const double blend = median(s.blend);
  state.counters["tick_ms"] = 1000 * median(s.tick);
  state.counters["tick_of_frame"] = median(s.tick) / kFrame;
  state.counters["worst_tick_ms"] = 1000 * s.worstTick;
  state.counters["frame_ms"] = 1000 * median(s.frame);
  state.counters["floor_ms"] = 1000 * median(s.opaque);
  state.counters["floor_blend_ms"] = 1000 * blend;
  state.counters["ratio"] = median(s.ratio);
  state.counters["ratio_blend"] = median(s.ratioBlend);
  state.counters["worst_frame_ms"] = 1000 * s.worst;
  state.counters["worst_over_blend"] = blend > 0 ? s.worst / blend : 0;
  state.counters["changing"] = s.frames ? s.changed / s.frames : 0;
  state.counters["draws"] = double(stats.draws);
  state.counters["calls"] = double(stats.calls);
  state.counters["composed"] = double(stats.composed);
  state.counters["overdraw"] = stats.pixels / (double(w) * h);
}

void steadyScreen(benchmark::State& state, const Screen& screen) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Frames f(store(), screen, w, h);
  if (!f.error().empty()) {
    state.SkipWithError(f.error().c_str());
    return;
  }
  // Five seconds drawn first: past the frames in which still art is made sharp at its scale and
  // the first trip of the menu's scenery, whose shrinking art rasterizes at each halving.
  for (int i = 0; i < 300; ++i) f.next();
  Series s;
  for (auto _ : state) {
    const Frames::Times t = f.next();
    s.add(t);
    state.SetIterationTime(t.frame);
  }
  report(state, s, f.stats(), w, h);
  state.counters["rasters_per_frame"] = s.frames ? s.rasters / s.frames : 0;
  if (s.rasters > 0) state.SkipWithError("a steady frame rasterized");
}

void changeScreen(benchmark::State& state, const Screen& screen) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Series all;
  std::vector<double> worsts;
  RenderStats stats;
  for (auto _ : state) {
    state.PauseTiming();
    Frames f(store(), screen, w, h);
    if (!f.error().empty()) {
      state.SkipWithError(f.error().c_str());
      return;
    }
    // The screen as the window showed it before the touch, settled.
    for (int i = 0; i < 3; ++i) f.drawOnly();
    if (const std::string e = f.visit().run(screen.begin); !e.empty()) {
      state.SkipWithError(e.c_str());
      return;
    }
    state.ResumeTiming();
    double worst = 0;
    for (int i = 0; i < screen.frames; ++i) {
      const Frames::Times t = f.next();
      all.add(t);
      worst = std::max(worst, t.frame);
    }
    worsts.push_back(worst);
    stats = f.stats();
    state.SetIterationTime(worst);
  }
  report(state, all, stats, w, h);
  state.counters["rasters_per_change"] = worsts.empty() ? 0 : all.rasters / double(worsts.size());
}

void headless(benchmark::State& state, const Screen& screen) {
  Visit v(store(), screen);
  if (!v.error.empty()) {
    state.SkipWithError(v.error.c_str());
    return;
  }
  // A steady screen: 100 s of it a time (a moving finger: a move before every tick); a change:
  // once from its touch, then its frames.
  std::string span = screen.begin;
  const int frames = screen.steady() ? 6000 : screen.frames;
  if (screen.each.empty()) {
    span += "wait " + std::to_string(frames) + "\n";
  } else {
    for (int i = 0; i < frames; ++i)
      span += screen.each[std::size_t(i) % screen.each.size()] + "\nwait 1\n";
  }
  long ticks = 0;
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<Visit> fresh;
    Visit* run = &v;
    if (!screen.steady()) run = &fresh.emplace(store(), screen);
    state.ResumeTiming();
    const auto a = Clock::now();
    if (const std::string e = run->run(span); !e.empty()) {
      state.SkipWithError(e.c_str());
      return;
    }
    wall += seconds(a, Clock::now());
    ticks += bench::scriptTicks(span);
  }
  state.counters["ticks_per_s"] = wall > 0 ? ticks / wall : 0;
  state.counters["x_real_time"] = wall > 0 ? ticks * kFrame / wall : 0;
}

double minOf(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
double maxOf(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

const bool registered = [] {
  static const std::vector<Screen> rows = bench::screens();
  for (const Screen& s : rows) {
    auto* b = benchmark::RegisterBenchmark(("BM_Screen/" + s.name).c_str(),
                                           s.steady() ? steadyScreen : changeScreen, s);
    b->Args({1024, 768})->Args({2048, 1536})->UseManualTime()->Unit(benchmark::kMillisecond);
    b->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
    if (s.steady()) {
      b->MinTime(1.0);
    } else {
      b->Iterations(3);
    }
    benchmark::RegisterBenchmark(("BM_Headless/" + s.name).c_str(), headless, s)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", minOf)
        ->ComputeStatistics("max", maxOf)
        ->Iterations(s.steady() ? 3 : 2);
  }
  return true;
}();

}  // namespace
}  // namespace rg

BENCHMARK_MAIN();
