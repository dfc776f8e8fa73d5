// Per-frame composition cost of a heavy scene, against the floor of copying one stage-sized
// texture (opaque: `ratio`; blended: `ratio_blend`), on the same renderer and in the same run.
// Frames are timed up to the GPU's finish. A steady frame that rasterizes anything fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/silent_sound.h"
#include "platform/art_shapes.h"
#include "platform/offscreen_renderer.h"
#include "platform/raster.h"

namespace rg {
namespace {

struct Bench {
  Bench()
      : shapes(RG_RENDER_DEMO_DIR),
        lib(Library::load(RG_RENDER_DEMO_DIR, &shapes, problems)),
        rt(lib, sound, &shapes, trace, RG_RENDER_DEMO_DIR),
        gpu(shapes.store()) {
    rt.setRoot("empty");
  }
  std::vector<std::string> problems;
  SvgArtShapes shapes;
  Library lib;
  SilentSound sound;
  Trace trace;
  Runtime rt;
  OffscreenRenderer gpu;
};

// Full-stage backdrop, then 24 turned and scaled groups of 12 drawings each (288 drawings, most
// with alpha, a third tinted, some brightened), with clips nested three deep. A frame moves them.
void buildHeavy(Bench& b) {
  Clip& root = *b.rt.root();
  root.addChild(b.rt.make("svg:art/backdrop.svg"));
  const char* art[] = {"square", "ring", "wheel", "marker", "truck", "caption"};
  for (int g = 0; g < 24; ++g) {
    auto group = b.rt.make("empty");
    group->x = 120 + (g % 6) * 360;
    group->y = 180 + (g / 6) * 360;
    group->rotation = g * 15;
    group->scaleX = group->scaleY = 0.8 + 0.05 * (g % 5);
    auto inner = b.rt.make("empty");
    inner->rotation = -g * 7;
    group->addChild(inner);
    for (int i = 0; i < 12; ++i) {
      auto e = b.rt.make(art[(g + i) % 6]);
      if (!e) continue;
      e->x = (i % 4) * 70 - 100;
      e->y = (i / 4) * 70 - 70;
      e->rotation = i * 30;
      const double scale = std::string(art[(g + i) % 6]) == "truck" ? 0.3 : 0.6;
      e->scaleX = e->scaleY = scale;
      e->alpha = 0.4 + 0.05 * i;
      if (i % 3 == 0) e->color = ColorTransform::tint(0x204080u + 0x101010u * unsigned(i));
      if (i % 5 == 1) e->color = ColorTransform::brightness(1.3);
      inner->addChild(e);
    }
    root.addChild(group);
  }
}

// A puzzle board: the backdrop, the whole picture, and twelve pieces showing it through shapes.
void buildPuzzle(Bench& b) {
  Clip& root = *b.rt.root();
  root.addChild(b.rt.make("svg:art/backdrop.svg"));
  auto whole = b.rt.make("photo_holder");
  static_cast<Clip&>(*whole).start();
  whole->x = 200, whole->y = 150, whole->scaleX = whole->scaleY = 4;
  whole->alpha = 0.3;
  root.addChild(whole);
  for (int i = 0; i < 12; ++i) {
    auto piece = b.rt.make("piece");
    static_cast<Clip&>(*piece).start();
    piece->x = 200 + (i % 4) * 60, piece->y = 150 + (i / 4) * 60;
    piece->scaleX = piece->scaleY = 4;
    auto shape = piece->find("shape");
    shape->isMask = true;
    piece->find("obrazekpuzzla")->mask = shape;
    root.addChild(piece);
  }
}

// Groups turn a little every frame.
void turn(Clip& root, int frame) {
  for (const auto& c : root.children()) {
    if (c->kind() == DisplayObject::Kind::Clip) c->rotation += 0.5 + 0.01 * (frame % 7);
  }
}

// Pieces are dragged about, as a child does.
void drag(Clip& root, int frame) {
  for (const auto& c : root.children()) {
    if (c->kind() == DisplayObject::Kind::Clip) c->x += (frame % 20 < 10 ? 3 : -3);
  }
}

// Frames are queued a few at a time before waiting for the GPU, as a window's frames are, so the
// wait's own fixed cost is spread instead of dominating a cheap frame.
constexpr int kFramesPerWait = 8;

// The floor: one stage-sized texture copied onto the target, opaque or blended.
double floorSeconds(Bench& b, SDL_Texture* target, SDL_Texture* backdrop, SDL_BlendMode mode) {
  SDL_Renderer* r = b.gpu.sdl();
  SDL_SetRenderTarget(r, target);
  SDL_SetTextureBlendMode(backdrop, mode);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFramesPerWait; ++i) SDL_RenderCopy(r, backdrop, nullptr, nullptr);
  b.gpu.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
         kFramesPerWait;
}

// The scene: clearing, the stage colour, then every drawing.
double sceneSeconds(Bench& b, int w, int h) {
  std::string error;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kFramesPerWait; ++i) b.gpu.draw(*b.rt.root(), 2048, 1536, w, h, error);
  b.gpu.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
         kFramesPerWait;
}

void compare(benchmark::State& state, void (*build)(Bench&), void (*move)(Clip&, int)) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Bench b;
  if (!b.gpu.ok()) {
    state.SkipWithError(b.gpu.error().c_str());
    return;
  }
  build(b);
  // The floor's texture: the backdrop rasterized at the output size.
  const SvgDocument* doc = b.shapes.store()->get("art/backdrop.svg");
  Raster raster = rasterizeSvg(*doc, double(w) / 2048, 0, 8192);
  TexturePtr backdrop(SDL_CreateTexture(b.gpu.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, raster.image.width(),
                                        raster.image.height()));
  SDL_UpdateTexture(backdrop.get(), nullptr, raster.image.row(0), raster.image.stride());

  std::string error;
  b.gpu.draw(*b.rt.root(), 2048, 1536, w, h, error);  // makes the target, rasterizes the art
  SDL_Texture* target = SDL_GetRenderTarget(b.gpu.sdl());
  for (int i = 0; i < 2; ++i) {
    sceneSeconds(b, w, h);
    floorSeconds(b, target, backdrop.get(), SDL_BLENDMODE_NONE);
  }
  // After the first frame no frame may rasterize.
  const std::uint64_t rasterBefore = b.gpu.renderer()->stats().rasterizations;
  double scene = 0, floor = 0, blendFloor = 0, draws = 0, calls = 0, masks = 0, pixels = 0;
  int frame = 0;
  for (auto _ : state) {
    move(*b.rt.root(), frame++);
    const double s = sceneSeconds(b, w, h);
    const RenderStats stats = b.gpu.renderer()->stats();
    const double f = floorSeconds(b, target, backdrop.get(), SDL_BLENDMODE_NONE);
    blendFloor += floorSeconds(b, target, backdrop.get(), SDL_BLENDMODE_BLEND);
    draws = double(stats.draws), calls = double(stats.calls), masks = double(stats.masks),
    pixels = stats.pixels;
    scene += s;
    floor += f;
    state.SetIterationTime(s);
  }
  const double steadyRasters =
      double(b.gpu.renderer()->stats().rasterizations - rasterBefore) / std::max(1, frame);
  if (steadyRasters != 0) state.SkipWithError("a steady frame rasterized");
  state.counters["scene_ms"] = 1000 * scene / std::max(1, frame);
  state.counters["floor_ms"] = 1000 * floor / std::max(1, frame);
  state.counters["ratio"] = floor > 0 ? scene / floor : 0;
  state.counters["floor_blend_ms"] = 1000 * blendFloor / std::max(1, frame);
  state.counters["ratio_blend"] = blendFloor > 0 ? scene / blendFloor : 0;
  state.counters["rasters_per_frame"] = steadyRasters;
  state.counters["draws"] = draws;
  state.counters["calls"] = calls;
  state.counters["masks"] = masks;
  state.counters["overdraw"] = pixels / (double(w) * h);
}

void BM_HeavySceneVsFloor(benchmark::State& state) {
  compare(state, buildHeavy, turn);
}
void BM_PuzzleVsFloor(benchmark::State& state) {
  compare(state, buildPuzzle, drag);
}

BENCHMARK(BM_HeavySceneVsFloor)
    ->Args({2048, 1536})
    ->Args({1024, 768})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_PuzzleVsFloor)
    ->Args({2048, 1536})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace rg

BENCHMARK_MAIN();
