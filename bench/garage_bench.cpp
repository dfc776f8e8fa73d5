// What a frame of the garage costs to compose, on the real app: its steady frame (the police car
// parked at zoom 1.8, the guide, the switch, the buttons) against the floor of one blended
// stage-sized copy, and the worst frame of a change of vehicle, whose zoom has the art rasterized
// again at new scales, against one 60 Hz frame. Every frame is timed up to the GPU's finish, one
// frame per wait, as presenting does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/app.h"
#include "engine/silent_sound.h"
#include "platform/art/art_shapes.h"
#include "platform/art/raster.h"
#include "platform/render/offscreen_renderer.h"
#include "tests/support/garage_steps.h"

namespace rg {
namespace {

using Clock = std::chrono::steady_clock;

struct Garage {
  Garage()
      : shapes(RG_ASSETS_DIR),
        app(options(), sound, &shapes, trace, diagnostics),
        gpu(shapes.store()) {
    app.launch();
    test::toTheGarage([this](const std::string& path) { touch(path); },
                      [this](int n) { ticks(n); });
    ticks(test::steps::kFirstParkedAndIntroduced);
  }
  static App::Options options() {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    return o;
  }
  void touch(const std::string& path) {
    if (auto el = app.runtime().root()->find(path)) app.runtime().pointerDownOn(*el, {});
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) app.tick();
  }
  // One frame drawn and waited for.
  double frame(int w, int h) {
    std::string error;
    const auto t0 = Clock::now();
    gpu.draw(*app.runtime().root(), 2048, 1536, w, h, error);
    gpu.finish();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  std::uint64_t rasters() { return gpu.renderer()->stats().rasterizations; }

  SilentSound sound;
  Trace trace;
  std::ostringstream diagnostics;
  SvgArtShapes shapes;
  App app;
  OffscreenRenderer gpu;
};

// The floor: the garage's backdrop rasterized at the output size, copied blended onto the target.
struct Floor {
  Floor(Garage& g, int w) : g_(g) {
    const SvgDocument* doc = g.shapes.store()->get("art/garage/backdrop.svg");
    Raster raster = rasterizeSvg(*doc, double(w) / 2048, 0, 8192);
    texture.reset(SDL_CreateTexture(g.gpu.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    raster.image.width(), raster.image.height()));
    SDL_UpdateTexture(texture.get(), nullptr, raster.image.row(0), raster.image.stride());
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  double frame() {
    SDL_Renderer* r = g_.gpu.sdl();
    const auto t0 = Clock::now();
    SDL_RenderCopy(r, texture.get(), nullptr, nullptr);
    g_.gpu.finish();
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }
  Garage& g_;
  TexturePtr texture;
};

void BM_GarageSteadyFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Garage g;
  if (!g.gpu.ok()) {
    state.SkipWithError(g.gpu.error().c_str());
    return;
  }
  // The target is made and the art rasterized, also what shows only now and then (the guide's
  // eyes blink every 200 frames).
  for (int i = 0; i < 240; ++i) {
    g.ticks(1);
    g.frame(w, h);
  }
  Floor floor(g, w);
  const std::uint64_t before = g.rasters();
  double scene = 0, base = 0;
  int frames = 0;
  for (auto _ : state) {
    g.ticks(1);
    const double s = g.frame(w, h);
    base += floor.frame();
    scene += s;
    ++frames;
    state.SetIterationTime(s);
  }
  const RenderStats stats = g.gpu.renderer()->stats();
  if (g.rasters() != before) state.SkipWithError("a steady frame rasterized");
  state.counters["scene_ms"] = 1000 * scene / frames;
  state.counters["floor_blend_ms"] = 1000 * base / frames;
  state.counters["ratio_blend"] = base > 0 ? scene / base : 0;
  state.counters["draws"] = double(stats.draws);
  state.counters["calls"] = double(stats.calls);
  state.counters["overdraw"] = stats.pixels / (double(w) * h);
}

// Each iteration is one whole change of vehicle, from the police car to the fire engine or back:
// 3 s driving off, then the other vehicle's drive-in with the holder's 2 s zoom. The figure is the
// change's worst frame.
void BM_GarageChangeWorstFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Garage g;
  if (!g.gpu.ok()) {
    state.SkipWithError(g.gpu.error().c_str());
    return;
  }
  for (int i = 0; i < 3; ++i) g.frame(w, h);
  Floor floor(g, w);
  std::vector<double> floors;
  double worst = 0, sum = 0, rasters = 0;
  int frames = 0, changes = 0;
  for (auto _ : state) {
    g.touch(changes % 2 == 0 ? "samochody.btn03" : "samochody.btn01");
    const std::uint64_t before = g.rasters();
    double change = 0;
    for (int t = 0; t < test::steps::kSwitchVehicle; ++t) {
      g.ticks(1);
      const double s = g.frame(w, h);
      change = std::max(change, s);
      sum += s;
      ++frames;
      if (t % 8 == 0) floors.push_back(floor.frame());
    }
    rasters += double(g.rasters() - before);
    worst = std::max(worst, change);
    ++changes;
    state.SetIterationTime(change);
  }
  std::sort(floors.begin(), floors.end());
  const double base = floors.empty() ? 0 : floors[floors.size() / 2];
  state.counters["worst_ms"] = 1000 * worst;
  // The same worst frame against the blended floor of this run, which the machine's load moves
  // as much as it moves the frames.
  state.counters["floor_blend_ms"] = 1000 * base;
  state.counters["worst_over_floor"] = base > 0 ? worst / base : 0;
  state.counters["mean_ms"] = 1000 * sum / frames;
  state.counters["of_60hz_frame"] = worst / (1.0 / 60);
  state.counters["rasters_per_change"] = rasters / changes;
}

BENCHMARK(BM_GarageSteadyFrame)
    ->Args({1024, 768})
    ->Args({2048, 1536})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_GarageChangeWorstFrame)
    ->Args({1024, 768})
    ->Args({2048, 1536})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace
}  // namespace rg

BENCHMARK_MAIN();
