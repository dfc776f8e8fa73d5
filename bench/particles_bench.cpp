// Per-frame cost of particle updates: the exhaust's two emitters, and 10,000 live particles.
// Each frame is set against a floor measured in the same run, on the same particles: one bare
// pass that moves every live particle by its velocity, the least any update must do.
// `pct_of_frame` is the update's share of a 16.7 ms frame. `batch_us` is the work of handing the
// particles to the drawing (mapping, culling, batching), which runs once per drawn frame.
//
// Drawing (`...Draw`): the same smoke, with the app's own dot, drawn by the offscreen renderer
// into a frame of the stage, each frame waited for up to the GPU's finish as presenting does,
// against the floor of one blended stage-sized copy timed the same way in the same run
// (`draw_ms`, `floor_blend_ms`, `ratio_blend`; medians). One draw call per image batch;
// `rasters_per_frame` counts the dot made anew as the largest particle's size changes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/particle_renderer.h"
#include "engine/runtime.h"
#include "engine/silent_sound.h"
#include "platform/art/art_shapes.h"
#include "platform/art/raster.h"
#include "platform/render/offscreen_renderer.h"

namespace rg {
namespace {

constexpr double kPi = std::numbers::pi;

struct Smoke {
  double perSecond;
  EmitterSettings settings;
};

// The exhaust's thin and thick smoke, and a thick smoke dense enough for 10,000 at once (a
// lifetime of exactly 4 s keeps the count steady).
Smoke thin() {
  return {
      5,
      {0.5,
       4,
       {{-33, 0}, 40, 30, -4 * kPi / 7, -3 * kPi / 7},
       "dot",
       0x505050,
       {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.4, 0}, RandomDrift{245, 5}}}};
}
Smoke thick() {
  return {
      14,
      {0.5,
       4,
       {{-93, 0}, 120, 110, -4 * kPi / 9, -3 * kPi / 9},
       "dot",
       0x161616,
       {Age{}, Move{}, LinearDrag{0.01}, ScaleImage{1, 12}, Fade{0.8, 0}, RandomDrift{205, 5}}}};
}
Smoke dense() {
  Smoke s = thick();
  s.perSecond = 2511;  // 239 frames of births are alive at once: 10,002
  s.settings.lifetimeFrom = s.settings.lifetimeTo = 4;
  return s;
}

struct Scene {
  explicit Scene(const std::vector<Smoke>& smokes) {
    rt.setRoot("");
    renderer = ParticleRenderer::make(rt, Rect{-3000, -3000, 3000, 3000});
    for (const Smoke& s : smokes) {
      auto e = std::make_shared<ParticleEmitter>(s.settings, random);
      e->setX(130);
      e->setY(268);
      e->setCounter(Counter::steady(s.perSecond));
      e->start();
      rt.root()->addChild(e);
      renderer->add(e);
    }
    rt.root()->addChild(renderer);
  }
  void frame() {
    for (const auto& e : renderer->emitters()) e->update();
  }

  Library library;
  SilentSound sound;
  Trace trace;
  Runtime rt{library, sound, nullptr, trace, "."};
  Random random{1};
  std::shared_ptr<ParticleRenderer> renderer;
};

// Moves a copy of the live particles' positions by their velocities: the floor.
struct Floor {
  std::vector<float> x, y, vx, vy;
  void load(const Scene& s) {
    x.clear(), y.clear(), vx.clear(), vy.clear();
    for (const auto& e : s.renderer->emitters()) {
      const Particles& p = e->particles();
      x.insert(x.end(), p.x.begin(), p.x.begin() + std::ptrdiff_t(p.size()));
      y.insert(y.end(), p.y.begin(), p.y.begin() + std::ptrdiff_t(p.size()));
      vx.insert(vx.end(), p.vx.begin(), p.vx.begin() + std::ptrdiff_t(p.size()));
      vy.insert(vy.end(), p.vy.begin(), p.vy.begin() + std::ptrdiff_t(p.size()));
    }
  }
  void pass() {
    const float dt = 1.0f / 60;
    for (std::size_t i = 0; i < x.size(); ++i) {
      x[i] += vx[i] * dt;
      y[i] += vy[i] * dt;
    }
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(y.data());
  }
};

template <class F>
double seconds(F&& f, int times) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / times;
}

void compare(benchmark::State& state, const std::vector<Smoke>& smokes) {
  Scene s(smokes);
  for (int i = 0; i < 10 * 60; ++i) s.frame();  // past the longest life: births and deaths balance
  Floor floor;
  // Cheap frames are timed in runs, so the clock's own cost does not count.
  const int reps = s.renderer->alive() > 1000 ? 1 : 64;
  double update = 0, bare = 0, batch = 0, alive = 0;
  int frames = 0;
  for (auto _ : state) {
    const double u = seconds([&] { s.frame(); }, reps);
    floor.load(s);
    bare += seconds([&] { floor.pass(); }, reps);
    batch += seconds([&] { benchmark::DoNotOptimize(s.renderer->batches().size()); }, reps);
    alive += double(s.renderer->alive());
    update += u;
    ++frames;
    state.SetIterationTime(u);
  }
  const double n = std::max(1, frames);
  state.counters["particles"] = alive / n;
  state.counters["update_us"] = 1e6 * update / n;
  state.counters["floor_us"] = 1e6 * bare / n;
  state.counters["ratio"] = bare > 0 ? update / bare : 0;
  state.counters["pct_of_frame"] = 100 * update / n / (1.0 / 60);
  state.counters["batch_us"] = 1e6 * batch / n;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The smoke on a stage of the app's library, where its dot is, drawn by the offscreen renderer.
struct DrawScene {
  explicit DrawScene(const std::vector<Smoke>& smokes)
      : shapes(RG_ASSETS_DIR),
        library(Library::load(RG_ASSETS_DIR, &shapes, problems)),
        rt(library, sound, &shapes, trace, RG_ASSETS_DIR),
        gpu(shapes.store()) {
    rt.setRoot("");
    renderer = ParticleRenderer::make(rt, Rect{0, 0, 2048, 1536});
    for (Smoke s : smokes) {
      s.settings.image = "sterling_dym_kropka";
      auto e = std::make_shared<ParticleEmitter>(s.settings, random);
      e->setX(1100);  // the smoke rises from the middle of the stage, over its lower half
      e->setY(1300);
      e->setCounter(Counter::steady(s.perSecond));
      e->start();
      rt.root()->addChild(e);
      renderer->add(e);
    }
    rt.root()->addChild(renderer);
  }
  // Waits for the GPU, then times `f` up to its finish.
  template <class F>
  double timed(F&& f) {
    gpu.finish();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    gpu.finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  std::vector<std::string> problems;
  SvgArtShapes shapes;
  Library library;
  SilentSound sound;
  Trace trace;
  Runtime rt;
  Random random{1};
  std::shared_ptr<ParticleRenderer> renderer;
  OffscreenRenderer gpu;
};

void compareDraw(benchmark::State& state, const std::vector<Smoke>& smokes) {
  const int w = int(state.range(0)), h = int(state.range(1));
  DrawScene s(smokes);
  if (!s.gpu.ok()) {
    state.SkipWithError(s.gpu.error().c_str());
    return;
  }
  std::string error;
  auto frame = [&] { s.gpu.draw(*s.rt.root(), 2048, 1536, w, h, error); };
  for (int i = 0; i < 10 * 60; ++i) s.rt.tick();  // past the longest life
  frame();                                        // makes the target and the dot's texture
  SDL_Texture* target = SDL_GetRenderTarget(s.gpu.sdl());
  const SvgDocument* doc = s.shapes.store()->get("art/garage/backdrop.svg");
  Raster raster = rasterizeSvg(*doc, double(w) / 2048, 0, 8192);
  TexturePtr floorTexture(SDL_CreateTexture(s.gpu.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, raster.image.width(),
                                            raster.image.height()));
  SDL_UpdateTexture(floorTexture.get(), nullptr, raster.image.row(0), raster.image.stride());
  SDL_SetTextureBlendMode(floorTexture.get(), SDL_BLENDMODE_BLEND);
  const std::uint64_t before = s.gpu.renderer()->stats().rasterizations;
  std::vector<double> draw, floor, ratio;
  double alive = 0;
  for (auto _ : state) {
    s.rt.tick();
    const double t = s.timed(frame);
    const double f = s.timed([&] {
      SDL_SetRenderTarget(s.gpu.sdl(), target);
      SDL_RenderCopy(s.gpu.sdl(), floorTexture.get(), nullptr, nullptr);
    });
    draw.push_back(t), floor.push_back(f), ratio.push_back(t / f);
    alive += double(s.renderer->alive());
    state.SetIterationTime(t);
  }
  // The dot's texture follows the largest particle's scale: how often that makes it anew.
  state.counters["rasters_per_frame"] = double(s.gpu.renderer()->stats().rasterizations - before) /
                                        double(std::max<std::size_t>(1, draw.size()));
  state.counters["particles"] = alive / double(std::max<std::size_t>(1, draw.size()));
  state.counters["draw_ms"] = 1000 * median(draw);
  state.counters["floor_blend_ms"] = 1000 * median(floor);
  state.counters["ratio_blend"] = median(ratio);
  state.counters["calls"] = double(s.gpu.renderer()->stats().calls);
}

void BM_ExhaustSmokeDraw(benchmark::State& state) {
  compareDraw(state, {thin(), thick()});
}
void BM_TenThousandParticlesDraw(benchmark::State& state) {
  compareDraw(state, {dense()});
}

void BM_ExhaustSmoke(benchmark::State& state) {
  compare(state, {thin(), thick()});
}
void BM_TenThousandParticles(benchmark::State& state) {
  compare(state, {dense()});
}

BENCHMARK(BM_ExhaustSmoke)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_TenThousandParticles)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_ExhaustSmokeDraw)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Args({1024, 768})
    ->Args({2048, 1536});
BENCHMARK(BM_TenThousandParticlesDraw)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Args({1024, 768})
    ->Args({2048, 1536});

}  // namespace
}  // namespace rg

BENCHMARK_MAIN();
