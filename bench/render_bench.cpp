// Per-frame drawing cost of scenes against the floor of copying one stage-sized texture, opaque
// (`ratio`) and blended (`ratio_blend`), on the same renderer and in the same run. Every frame,
// the scene's and the floor's alike, is timed alone up to the GPU's finish (one frame per wait,
// as presenting does): a driver may discard queued work that a later opaque draw covers, so
// frames queued together would flatter the floor. Figures are medians over the iterations.
// A steady frame that rasterizes anything fails.
//
// Scenes are the demo set's synthetic ones and screens of the real app (assets/ through the
// App object, reached by a driver script): add a screen as one row of kScreens.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/coloring_cases.h"
#include "bench/puzzle_cases.h"
#include "desktop/app.h"
#include "engine/runtime.h"
#include "engine/silent_sound.h"
#include "harness/driver.h"
#include "platform/art/art_shapes.h"
#include "platform/art/raster.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/sound/headless_sound.h"
#include "tests/support/garage_steps.h"

namespace rg {
namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What a benchmark draws: a display tree, moved a little before each frame.
class Subject {
 public:
  virtual ~Subject() = default;
  virtual const DisplayObject* root() = 0;
  virtual double stageWidth() const { return 2048; }
  virtual double stageHeight() const { return 1536; }
  virtual void step(int frame) = 0;
  // Frames drawn before the measured ones.
  virtual int warmUp() const { return 300; }
};

// The demo symbol set with a runtime of its own.
struct Demo : Subject {
  explicit Demo(const std::shared_ptr<SvgStore>& store)
      : shapes(store),
        lib(Library::load(RG_RENDER_DEMO_DIR, &shapes, problems)),
        rt(lib, sound, &shapes, trace, RG_RENDER_DEMO_DIR) {
    rt.setRoot("empty");
  }
  const DisplayObject* root() override { return rt.root(); }
  void step(int frame) override { move(*rt.root(), frame); }

  std::vector<std::string> problems;
  SvgArtShapes shapes;
  Library lib;
  SilentSound sound;
  Trace trace;
  Runtime rt;
  void (*move)(Clip&, int) = nullptr;
};

// The real app on one of its screens: the scene advances one tick per frame, as in the window.
struct Screen : Subject {
  Screen(const std::shared_ptr<SvgStore>& store, const std::string& script, int warm)
      : shapes(store), app(options(), sound, &shapes, trace, diagnostics), warm(warm) {
    app.launch();
    DriverTarget target{app.runtime(), app.device(), app.ads(), [this] { app.tick(); }, nullptr};
    std::ostringstream out, err;
    ok = runScript(script, target, out, err) == 0;
    error = err.str();
  }
  static App::Options options() {
    App::Options o;
    o.assetsDir = RG_ASSETS_DIR;
    o.headless = true;
    return o;
  }
  const DisplayObject* root() override { return app.runtime().root(); }
  double stageWidth() const override { return 2048; }
  double stageHeight() const override { return 1536; }
  void step(int frame) override {
    // A held finger moving to and fro, 6 px a frame over 60 px: the piece under it with it.
    if (dragging) {
      const int k = frame % 20;
      app.runtime().pointerMove({finger.x + 6 * (k < 10 ? k : 20 - k), finger.y});
    }
    app.tick();
  }
  int warmUp() const override { return warm; }
  bool dragging = false;
  Point finger;

  SvgArtShapes shapes;
  HeadlessSound sound;
  Trace trace{nullptr};
  std::ostringstream diagnostics;
  App app;
  int warm;
  bool ok = false;
  std::string error;
};

// Full-stage backdrop, then 24 turned and scaled groups of 12 drawings each (288 drawings, most
// with alpha, a third tinted, some brightened), with clips nested three deep. A frame turns them.
void buildHeavy(Demo& b) {
  Clip& root = *b.rt.root();
  root.addChild(b.rt.make("svg:art/backdrop.svg"));
  const char* art[] = {"square", "ring", "wheel", "marker", "truck", "caption"};
  for (int g = 0; g < 24; ++g) {
    auto group = b.rt.make("empty");
    group->setX(120 + (g % 6) * 360);
    group->setY(180 + (g / 6) * 360);
    group->setRotation(g * 15);
    group->setScale(0.8 + 0.05 * (g % 5));
    auto inner = b.rt.make("empty");
    inner->setRotation(-g * 7);
    group->addChild(inner);
    for (int i = 0; i < 12; ++i) {
      auto e = b.rt.make(art[(g + i) % 6]);
      if (!e) continue;
      e->setX((i % 4) * 70 - 100);
      e->setY((i / 4) * 70 - 70);
      e->setRotation(i * 30);
      const double scale = std::string(art[(g + i) % 6]) == "truck" ? 0.3 : 0.6;
      e->setScale(scale);
      e->setAlpha(0.4 + 0.05 * i);
      if (i % 3 == 0) e->setColor(ColorTransform::tint(0x204080u + 0x101010u * unsigned(i)));
      if (i % 5 == 1) e->setColor(ColorTransform::brightness(1.3));
      inner->addChild(e);
    }
    root.addChild(group);
  }
  b.move = [](Clip& root, int frame) {
    for (const auto& c : root.children()) {
      if (c->kind() == DisplayObject::Kind::Clip)
        c->setRotation(c->rotation() + (0.5 + 0.01 * (frame % 7)));
    }
  };
}

// A puzzle board: the backdrop, the whole picture faint, and twelve pieces showing it through
// their shapes (the "mask" key of `piece_masked`). The pieces are dragged about, as a child does.
void buildPuzzle(Demo& b) {
  Clip& root = *b.rt.root();
  root.addChild(b.rt.make("svg:art/backdrop.svg"));
  auto whole = b.rt.make("photo_holder");
  whole->asClip()->start();
  whole->setX(200);
  whole->setY(150);
  whole->setScale(4);
  whole->setAlpha(0.3);
  root.addChild(whole);
  for (int i = 0; i < 12; ++i) {
    auto piece = b.rt.make("piece_masked");
    piece->asClip()->start();
    piece->setX(200 + (i % 4) * 60);
    piece->setY(150 + (i / 4) * 60);
    piece->setScale(4);
    root.addChild(piece);
  }
  b.move = [](Clip& root, int frame) {
    for (const auto& c : root.children()) {
      if (c->kind() == DisplayObject::Kind::Clip && c->symbol()->name == "piece_masked") {
        c->setX(c->x() + ((frame % 20 < 10 ? 3 : -3)));
      }
    }
  };
}

// Screens of the app, each reached by a driver script from the start (see the driver's
// language). A new screen is one more row: its name and how a child gets there.
struct ScreenCase {
  const char* name;
  const char* script;
  int warmUp = 300;       // frames drawn before the measured ones
  bool dragging = false;  // the finger the script leaves down moves every frame
};
constexpr ScreenCase kScreens[] = {
    {"menu_intro", "wait 3s\n"},
    {"menu_ready", "tap btnstart\nwait 3s\n"},
    {"garage", "tap btnstart\nwait 3s\ntap btnvehs\nwait 2s\n"},
    // the fire engine parked, its thin smoke rising, its beacons flashing
    {"garage_fire",
     "tap btnstart\nwait 3s\ntap btnvehs\nwait 2s\ntap samochody.btn03\nwait 7s\n"
     "tap samochody.calosc.samochod.koguty.btn1\nwait 1s\n"},
    {"more_apps", "tap btnstart\nwait 3s\ntap btnmore\nwait 2s\n"},
    {"full_version", "tap fullvesrionbutton\nwait 2s\n"},
};

// Times one frame of `draw` up to the GPU's finish.
template <typename F>
double timed(OffscreenRenderer& gpu, F&& draw) {
  gpu.finish();
  const auto t0 = std::chrono::steady_clock::now();
  draw();
  gpu.finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void compare(benchmark::State& state, OffscreenRenderer& gpu, Subject& s) {
  const int w = int(state.range(0)), h = int(state.range(1));
  // The floor's texture: the demo backdrop rasterized at the output size.
  static const auto doc = SvgDocument::open(RG_RENDER_DEMO_DIR "/art/backdrop.svg");
  Raster raster = rasterizeSvg(*doc, double(w) / 2048, 0, 8192);
  TexturePtr backdrop(SDL_CreateTexture(gpu.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, raster.image.width(),
                                        raster.image.height()));
  SDL_UpdateTexture(backdrop.get(), nullptr, raster.image.row(0), raster.image.stride());

  std::string error;
  auto frame = [&] { gpu.draw(*s.root(), s.stageWidth(), s.stageHeight(), w, h, error); };
  frame();  // makes the target, rasterizes the art
  SDL_Texture* target = SDL_GetRenderTarget(gpu.sdl());
  auto copy = [&](SDL_BlendMode mode) {
    return timed(gpu, [&] {
      SDL_SetRenderTarget(gpu.sdl(), target);
      SDL_SetTextureBlendMode(backdrop.get(), mode);
      SDL_RenderCopy(gpu.sdl(), backdrop.get(), nullptr, nullptr);
    });
  };
  int n = 0;
  // Five seconds drawn: past the frames in which still art is made sharp at its scale, and past
  // the first trip of the menu's scenery, whose shrinking art is rasterized at each halving of
  // its scale the first time round only.
  for (int i = 0; i < s.warmUp(); ++i) {
    s.step(n++), timed(gpu, frame), copy(SDL_BLENDMODE_NONE);
  }
  // After the warm-up no frame may rasterize.
  const std::uint64_t rasterBefore = gpu.renderer()->stats().rasterizations;
  std::vector<double> scene, floor, blend, ratio, ratioBlend;
  RenderStats stats;
  int frames = 0;
  for (auto _ : state) {
    s.step(n++);
    const double t = timed(gpu, frame);
    stats = gpu.renderer()->stats();
    const double f = copy(SDL_BLENDMODE_NONE), fb = copy(SDL_BLENDMODE_BLEND);
    scene.push_back(t), floor.push_back(f), blend.push_back(fb);
    ratio.push_back(t / f), ratioBlend.push_back(t / fb);
    ++frames;
    state.SetIterationTime(t);
  }
  const double steadyRasters =
      double(gpu.renderer()->stats().rasterizations - rasterBefore) / std::max(1, frames);
  if (steadyRasters != 0) {
    std::cerr << "rasterized " << gpu.renderer()->stats().rasterizations - rasterBefore << " in "
              << frames << " frames\n";
    state.SkipWithError("a steady frame rasterized");
  }
  state.counters["scene_ms"] = 1000 * median(scene);
  state.counters["floor_ms"] = 1000 * median(floor);
  state.counters["floor_blend_ms"] = 1000 * median(blend);
  state.counters["ratio"] = median(ratio);
  state.counters["ratio_blend"] = median(ratioBlend);
  state.counters["rasters_per_frame"] = steadyRasters;
  state.counters["draws"] = double(stats.draws);
  state.counters["calls"] = double(stats.calls);
  state.counters["covered"] = double(stats.covered);
  state.counters["masks"] = double(stats.masks);
  state.counters["composed"] = double(stats.composed);
  state.counters["overdraw"] = stats.pixels / (double(w) * h);
  state.counters["still"] = double(stats.still);  // first primitives drawn as the still layer
}

const std::shared_ptr<SvgStore>& demoStore() {
  static const auto store = std::make_shared<SvgStore>(RG_RENDER_DEMO_DIR);
  return store;
}

// One GL context for the whole run: contexts are slow to make.
OffscreenRenderer& gpu() {
  static OffscreenRenderer r(demoStore());
  return r;
}

void demoCase(benchmark::State& state, void (*build)(Demo&)) {
  if (!gpu().ok()) {
    state.SkipWithError(gpu().error().c_str());
    return;
  }
  Demo d(demoStore());
  build(d);
  compare(state, gpu(), d);
}

void screenCase(benchmark::State& state, const ScreenCase& c) {
  // The app's own art, in a renderer of its own (the demo's store knows other files).
  static const auto store = std::make_shared<SvgStore>(RG_ASSETS_DIR);
  static OffscreenRenderer app(store);
  if (!app.ok()) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  Screen s(store, c.script, c.warmUp);
  if (!s.ok) {
    state.SkipWithError(("the script failed: " + s.error).c_str());
    return;
  }
  if (c.dragging) {
    // Where the script's last `move` left the finger.
    const std::string script = c.script;
    const std::size_t at = script.rfind("move ");
    if (at == std::string::npos ||
        std::sscanf(script.c_str() + at, "move %lf %lf", &s.finger.x, &s.finger.y) != 2) {
      state.SkipWithError("a dragging case needs a script that ends with the finger moved");
      return;
    }
    s.dragging = true;
  }
  compare(state, app, s);
}

// A change of vehicle in the garage, drawn as the window draws it (with its rasterizing budget
// a frame): from the police car to the fire engine or back, 3 s driving off, then the other's
// drive-in and the holder's 2 s zoom. Each iteration is one change seen for the first time (a
// renderer of its own, whose cache holds only the parked screen's art); its figure is the
// change's worst frame, against the change's median frame and the blended floor of the same run.
void garageChange(benchmark::State& state) {
  static const auto store = std::make_shared<SvgStore>(RG_ASSETS_DIR);
  const int w = int(state.range(0)), h = int(state.range(1));
  Screen s(store, kScreens[2].script, 0);
  if (!s.ok) {
    state.SkipWithError(("the script failed: " + s.error).c_str());
    return;
  }
  for (int i = 0; i < 400; ++i) s.step(i);  // parked, and the guide has spoken
  const auto doc = SvgDocument::open(RG_ASSETS_DIR "/art/garage/backdrop.svg");
  const Raster raster = rasterizeSvg(*doc, double(w) / 2048, 0, 8192);
  std::vector<double> worst, overMedian, overFloor, rasters, rasterWorst, rasterOverFloor;
  int changes = 0;
  for (auto _ : state) {
    OffscreenRenderer gpu(store);
    if (!gpu.ok()) {
      state.SkipWithError(gpu.error().c_str());
      return;
    }
    gpu.renderer()->textures().setRasterBudget(TextureCache::kFrameBudget);
    TexturePtr backdrop(SDL_CreateTexture(gpu.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, raster.image.width(),
                                          raster.image.height()));
    SDL_UpdateTexture(backdrop.get(), nullptr, raster.image.row(0), raster.image.stride());
    SDL_SetTextureBlendMode(backdrop.get(), SDL_BLENDMODE_BLEND);
    std::string error;
    auto frame = [&] { return timed(gpu, [&] { gpu.draw(*s.root(), 2048, 1536, w, h, error); }); };
    for (int i = 0; i < 30; ++i) s.step(i), frame();  // the parked screen's art, made sharp
    SDL_Texture* target = SDL_GetRenderTarget(gpu.sdl());
    auto copy = [&] {
      return timed(gpu, [&] {
        SDL_SetRenderTarget(gpu.sdl(), target);
        SDL_RenderCopy(gpu.sdl(), backdrop.get(), nullptr, nullptr);
      });
    };
    auto& rt = s.app.runtime();
    if (auto b = rt.root()->find(changes % 2 == 0 ? "samochody.btn03" : "samochody.btn01")) {
      rt.pointerDownOn(*b, {});
    }
    const std::uint64_t before = gpu.renderer()->stats().rasterizations;
    std::vector<double> frames, floors;
    double rasterMost = 0;
    for (int t = 0; t < test::steps::kSwitchVehicle; ++t) {
      s.step(t);
      const double f = frame();
      frames.push_back(f);
      rasterMost = std::max(rasterMost, gpu.renderer()->stats().rasterSeconds);
      if (t % 4 == 0) floors.push_back(copy());
    }
    const double most = *std::max_element(frames.begin(), frames.end());
    rasters.push_back(double(gpu.renderer()->stats().rasterizations - before));
    worst.push_back(most);
    overMedian.push_back(most / median(frames));
    overFloor.push_back(most / median(floors));
    rasterWorst.push_back(rasterMost);
    rasterOverFloor.push_back(rasterMost / median(floors));
    ++changes;
    state.SetIterationTime(most);
  }
  state.counters["worst_ms"] = 1000 * median(worst);
  state.counters["worst_over_median"] = median(overMedian);
  state.counters["worst_over_floor"] = median(overFloor);
  state.counters["rasters_per_change"] = median(rasters);
  // The most a frame of the change spent rasterizing.
  state.counters["raster_ms"] = 1000 * median(rasterWorst);
  state.counters["raster_over_floor"] = median(rasterOverFloor);
}

// A tour of the app, every tick drawn through one renderer: from the start to each screen in
// turn (the app started anew for each, the texture cache kept), the most the cache held there,
// at 2048 x 1536. Not a timing: one iteration.
void tour(benchmark::State& state) {
  static const auto store = std::make_shared<SvgStore>(RG_ASSETS_DIR);
  const int w = int(state.range(0)), h = int(state.range(1));
  OffscreenRenderer gpu(store);
  if (!gpu.ok()) {
    state.SkipWithError(gpu.error().c_str());
    return;
  }
  gpu.renderer()->textures().setRasterBudget(TextureCache::kFrameBudget);
  const std::string start = "tap btnstart\nwait 3s\n";
  const struct {
    const char* name;
    std::string script;
  } legs[] = {
      {"menu", start + "wait 5s\n"},
      {"garage", start + "tap btnvehs\nwait 3s\ntap samochody.btn02\nwait 6s\n"
                         "tap samochody.btn03\nwait 6s\n"},
      {"puzzles", start + "tap btnpuzzle\nwait 1s\ntap puzlasrednie.thumb04\nwait 5s\n"},
      {"coloring", start + "tap btncol\nwait 1s\ntap 345 415\nwait 2s\ntap btnback\nwait 1s\n"
                           "tap 1305 415\nwait 2s\n"},
      {"more_apps", start + "tap btnmore\nwait 3s\n"},
      {"menu_again", start + "wait 60s\n"},
  };
  for (auto _ : state) {
    for (const auto& leg : legs) {
      Screen s(store, "", 0);
      std::string error;
      std::size_t most = 0;
      DriverTarget target{s.app.runtime(), s.app.device(), s.app.ads(),
                          [&] {
                            s.app.tick();
                            gpu.draw(*s.root(), 2048, 1536, w, h, error);
                            most = std::max(most, gpu.renderer()->stats().textureBytes);
                          },
                          nullptr};
      std::ostringstream out, err;
      if (runScript(leg.script, target, out, err) != 0) {
        state.SkipWithError((std::string(leg.name) + ": " + err.str()).c_str());
        return;
      }
      state.counters[std::string(leg.name) + "_MB"] = double(most) / (1 << 20);
    }
    state.counters["end_MB"] = double(gpu.renderer()->stats().textureBytes) / (1 << 20);
  }
}

void registerAll() {
  auto tune = [](benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
  };
  tune(benchmark::RegisterBenchmark("BM_HeavyScene", demoCase, buildHeavy)
           ->Args({2048, 1536})
           ->Args({1024, 768}));
  tune(benchmark::RegisterBenchmark("BM_PuzzleBoard", demoCase, buildPuzzle)->Args({2048, 1536}));
  auto screen = [&](const ScreenCase& c) {
    tune(benchmark::RegisterBenchmark((std::string("BM_Screen/") + c.name).c_str(), screenCase, c)
             ->Args({2048, 1536})
             ->Args({1024, 768}));
  };
  for (const ScreenCase& c : kScreens) screen(c);
  // A wide window: the parked garage at 800 x 600 (4:3) and 1280 x 600, where its backdrop's
  // bleed is drawn into the 240 columns each side.
  tune(benchmark::RegisterBenchmark("BM_Margins/garage", screenCase, kScreens[2])
           ->Args({800, 600})
           ->Args({1280, 600}));
  // The board's completion is measured while its fades and stars run: a short warm-up. Then
  // the coloring pages, each fully painted.
  static std::vector<ScreenCase> puzzles;
  for (const auto& p : bench::kPuzzleCases) {
    puzzles.push_back({p.name, p.script, std::string(p.name) == "puzzle_complete" ? 20 : 300});
    // The held piece moving in every frame, over the board that holds still.
    if (std::string(p.name) == "puzzle_drag")
      puzzles.push_back({"puzzle_dragging", p.script, 300, true});
  }
  for (const auto& p : bench::kColoringCases) puzzles.push_back({p.name, p.script, 300});
  for (const ScreenCase& c : puzzles) screen(c);
  benchmark::RegisterBenchmark("BM_Tour", tour)->Args({2048, 1536})->Iterations(1);
  benchmark::RegisterBenchmark("BM_GarageChange", garageChange)
      ->Args({2048, 1536})
      ->Args({1024, 768})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(6);
}

}  // namespace
}  // namespace rg

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  rg::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
