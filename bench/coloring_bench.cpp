// A coloring page's steady frame with every region painted, against the floor of one blended
// stage-sized copy, both timed one frame per wait for the GPU (as presenting does) and
// alternated in the same run, so that the shared machine's noise falls on both alike. Reports
// medians; a steady frame that rasterizes anything fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "bench/coloring_cases.h"
#include "desktop/app.h"
#include "harness/driver.h"
#include "platform/art/art_shapes.h"
#include "platform/art/raster.h"
#include "platform/art/svg_document.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/sound/headless_sound.h"

namespace rg {
namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double timed(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The real app brought by the scenario driver to a page with every region painted by touch.
struct PaintedPage {
  explicit PaintedPage(const bench::ColoringCase& c)
      : shapes(RG_ASSETS_DIR), trace(nullptr), app(options(), sound, &shapes, trace, diagnostics) {
    app.launch();
    DriverTarget target{app.runtime(), app.device(), app.ads(), [this] { app.tick(); }, nullptr};
    std::ostringstream out, err;
    ok = runScript(c.script, target, out, err) == 0;
    error = err.str();
  }
  static App::Options options() {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    return o;
  }

  SvgArtShapes shapes;
  HeadlessSound sound;
  Trace trace;
  std::ostringstream diagnostics;
  App app;
  bool ok = false;
  std::string error;
};

void BM_ColoringPagePaintedVsBlendedCopy(benchmark::State& state, const bench::ColoringCase& c) {
  const int w = int(state.range(0)), h = int(state.range(1));
  PaintedPage page(c);
  if (!page.ok) {
    state.SkipWithError(("the case's script failed: " + page.error).c_str());
    return;
  }
  OffscreenRenderer gpu(RG_ASSETS_DIR);
  if (!gpu.ok()) {
    state.SkipWithError(gpu.error().c_str());
    return;
  }
  const DisplayObject& root = *page.app.runtime().root();
  std::string error;
  gpu.draw(root, 2048, 1536, w, h, error);  // makes the target and rasterizes the art
  SDL_Texture* target = SDL_GetRenderTarget(gpu.sdl());
  // The floor's texture: a stage-sized drawing (the picker's backdrop) at the output size, copied
  // blended.
  SvgStore store(RG_ASSETS_DIR);
  const SvgDocument* doc = store.get("art/coloring/picker_bg.svg");
  if (!doc) {
    state.SkipWithError("no backdrop");
    return;
  }
  Raster raster = rasterizeSvg(*doc, double(w) / 2048, 0, 8192);
  TexturePtr copy(SDL_CreateTexture(gpu.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    raster.image.width(), raster.image.height()));
  SDL_UpdateTexture(copy.get(), nullptr, raster.image.row(0), raster.image.stride());
  SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
  auto floorFrame = [&] {
    SDL_SetRenderTarget(gpu.sdl(), target);
    SDL_RenderCopy(gpu.sdl(), copy.get(), nullptr, nullptr);
    gpu.finish();
  };
  auto pageFrame = [&] {
    gpu.draw(root, 2048, 1536, w, h, error);
    gpu.finish();
  };
  for (int i = 0; i < 3; ++i) floorFrame(), pageFrame();

  const std::uint64_t rasterBefore = gpu.renderer()->stats().rasterizations;
  std::vector<double> scene, floor;
  for (auto _ : state) {
    const double f = timed(floorFrame);
    const double s = timed(pageFrame);
    floor.push_back(f);
    scene.push_back(s);
    state.SetIterationTime(s);
  }
  const RenderStats stats = gpu.renderer()->stats();
  if (stats.rasterizations != rasterBefore) state.SkipWithError("a steady frame rasterized");
  const double ms = 1000 * median(scene), floorMs = 1000 * median(floor);
  state.counters["frame_ms"] = ms;
  state.counters["floor_blend_ms"] = floorMs;
  state.counters["ratio_blend"] = floorMs > 0 ? ms / floorMs : 0;
  state.counters["regions"] = c.regions;
  state.counters["draws"] = double(stats.draws);
  state.counters["calls"] = double(stats.calls);
  state.counters["overdraw"] = stats.pixels / (double(w) * h);
  state.counters["rasters_per_frame"] = double(stats.rasterizations - rasterBefore);
}

// One row per page, at the stage's own size and at half of it.
const bool registered = [] {
  for (const auto& c : bench::kColoringCases) {
    benchmark::RegisterBenchmark(c.name, BM_ColoringPagePaintedVsBlendedCopy, c)
        ->Args({2048, 1536})
        ->Args({1024, 768})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
  }
  return true;
}();

}  // namespace
}  // namespace rg

BENCHMARK_MAIN();
