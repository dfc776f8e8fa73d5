// The cost of the runtime's per-tick work and of touch dispatch, against the size of the scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/leaves.h"
#include "engine/library.h"
#include "engine/runtime.h"
#include "engine/silent_sound.h"

namespace rg {
namespace {

class Squares : public ArtShapes {
 public:
  Rect extent(const std::string&) override { return {0, 0, 40, 40}; }
  bool covers(const std::string&, Point) override { return true; }
};

// A stage holding N looping clips, each with a drawing and a keyframed child.
std::string sceneJson() {
  return R"({"symbols": {
    "stage": {"children": [{"name": "host", "symbol": "host"}]},
    "host": {},
    "dot": {"svg": "art/dot.svg"},
    "blinker": {"frames": 24, "children": [
      {"name": "face", "symbol": "dot"},
      {"name": "arm", "symbol": "dot", "keys": [{"frame": 1, "rotation": 0, "tween": true},
                                                {"frame": 24, "rotation": 90}]}]}
  }})";
}

struct Scene {
  explicit Scene(int clips) {
    std::vector<std::string> problems;
    library.addFile("bench.json", sceneJson(), &shapes, problems);
    rt = std::make_unique<Runtime>(library, sound, &shapes, trace, ".");
    rt->setRoot("stage");
    host = rt->root()->child("host").get();
    for (int i = 0; i < clips; ++i) {
      auto c = rt->make("blinker");
      c->setX((i * 37) % 2000);
      c->setY((i * 53) % 1500);
      host->addChild(c);
      c->asClip()->start();
      all.push_back(c);
    }
  }
  void tween(int n) {
    for (int i = 0; i < n; ++i) {
      TweenSpec t;
      t.duration = 1000;  // long enough to stay live for the whole run
      t.set(Prop::X, 1000).set(Prop::Alpha, 0.5);
      rt->tweens().to(all[std::size_t(i) % all.size()]->child("face"), t);
    }
  }

  SilentSound sound;
  Squares shapes;
  Trace trace;
  Library library;
  std::unique_ptr<Runtime> rt;
  DisplayObject* host = nullptr;
  std::vector<std::shared_ptr<DisplayObject>> all;
};

void BM_TickLiveClips(benchmark::State& state) {
  Scene s(int(state.range(0)));
  for (auto _ : state) s.rt->tick();
  state.SetComplexityN(state.range(0));
  state.counters["clips"] = double(state.range(0));
}
BENCHMARK(BM_TickLiveClips)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// N tweens of x and alpha on N still drawings, so that only the tweens cost.
void BM_TickLiveTweens(benchmark::State& state) {
  Scene s(0);
  std::vector<std::shared_ptr<DisplayObject>> dots;
  for (int i = 0; i < state.range(0); ++i) {
    auto d = s.rt->make("dot");
    s.host->addChild(d);
    dots.push_back(d);
    TweenSpec t;
    t.duration = 1000;
    t.set(Prop::X, 1000).set(Prop::Alpha, 0.5);
    s.rt->tweens().to(d, t);
  }
  for (auto _ : state) s.rt->tick();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TickLiveTweens)->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

// The goal: 1,000 live clips with 500 running tweens under 1 % of a 16.7 ms frame.
void BM_TickGoal(benchmark::State& state) {
  Scene s(1000);
  s.tween(500);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) s.rt->tick();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - t0;
  const double perTick = spent.count() / double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["pct_of_frame"] = perTick / (1.0 / 60) * 100;
}
BENCHMARK(BM_TickGoal);

// Touch dispatch through a chain of nested holders, each listening on capture and bubble.
void BM_DispatchDeepTree(benchmark::State& state) {
  Scene s(0);
  DisplayObject* at = s.host;
  std::vector<std::shared_ptr<DisplayObject>> chain;
  int calls = 0;
  Handler h([&calls](Event&) { ++calls; });
  for (int i = 0; i < state.range(0); ++i) {
    auto c = s.rt->make("host");
    at->addChild(c);
    c->on(EventType::PointerDown, h, true);
    c->on(EventType::PointerDown, h);
    at = c.get();
  }
  for (auto _ : state) s.rt->pointerDownOn(*at, {10, 10});
  benchmark::DoNotOptimize(calls);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DispatchDeepTree)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// Loading is linear in the file: a 100,000-frame clip, and half a megabyte of long clips with
// keyframed children (whose per-frame index once took gigabytes). The floor is parsing the same
// text as JSON alone, timed in the same iteration; `x_parse` is the loader's time over it.
std::string longClip(int frames) {
  std::string j = R"({"symbols": {"leaf": {}, "long": {"frames": )" + std::to_string(frames) +
                  R"(, "labels": {)";
  for (int f = 1; f <= frames; f += 10) {
    j += (f > 1 ? ", " : "") + std::string("\"L") + std::to_string(f) + "\": " + std::to_string(f);
  }
  j += R"(}, "children": [)";
  for (int i = 0; i < 50; ++i) {
    const int first = 1 + i * (frames / 50);
    j += (i ? ", " : "") + std::string(R"({"symbol": "leaf", "frames": [)") +
         std::to_string(first) + ", " + std::to_string(frames) + R"(], "keys": [{"frame": )" +
         std::to_string(first) + R"(, "x": 0, "tween": true}, {"frame": )" +
         std::to_string(frames) + R"(, "x": 100}]})";
  }
  return j + "]}}}";
}

std::string manyLongClips(std::size_t bytes) {
  std::string j = R"({"symbols": {"leaf": {})";
  for (int i = 0; j.size() < bytes; ++i) {
    j += ", \"c" + std::to_string(i) +
         R"(": {"frames": 100000, "children": [{"symbol": "leaf", "keys": [)"
         R"({"frame": 1, "x": 0, "tween": true}, {"frame": 100000, "x": 10}]}]})";
  }
  return j + "}}";
}

void timeLoad(benchmark::State& state, const std::string& text, int setActionsOn) {
  Squares shapes;
  SilentSound sound;
  Trace trace;
  double parse = 0, load = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
    const auto t1 = std::chrono::steady_clock::now();
    Library lib;
    std::vector<std::string> problems;
    lib.addFile("symbols/big.json", text, &shapes, problems);
    lib.link(problems);
    if (setActionsOn > 0) {
      // Logic that sets an action on every frame, as the guide switch does.
      Runtime rt(lib, sound, &shapes, trace, ".");
      rt.bind("long", [setActionsOn](Clip& c) {
        for (int f = setActionsOn; f >= 1; --f) c.setAction(f, [] {});
      });
      auto made = rt.make("long");
      benchmark::DoNotOptimize(made);
    }
    const auto t2 = std::chrono::steady_clock::now();
    parse += std::chrono::duration<double>(t1 - t0).count();
    load += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["bytes"] = double(text.size());
  state.counters["parse_ms"] = parse / n * 1e3;
  state.counters["load_ms"] = load / n * 1e3;
  state.counters["x_parse"] = load / std::max(parse, 1e-12);
}

void BM_LoadLongClip(benchmark::State& state) {
  const int frames = int(state.range(0));
  timeLoad(state, longClip(frames), frames);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLongClip)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_LoadManyLongClips(benchmark::State& state) {
  timeLoad(state, manyLongClips(std::size_t(state.range(0))), 0);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadManyLongClips)
    ->Arg(128 << 10)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rg

BENCHMARK_MAIN();
