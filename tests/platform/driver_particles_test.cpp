// The driver's `print` of particle emitters and renderers, over a stage with a smoke-like clip.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/library.h"
#include "engine/particle_renderer.h"
#include "engine/runtime.h"
#include "engine/silent_sound.h"
#include "harness/driver.h"
#include "platform/ads/sim_ad_client.h"
#include "platform/device/device.h"

namespace rg {
namespace {

// Two emitters and the one renderer that draws both hang under the clip `dym`, so a driver script
// can reach each by its path. A test builds this stage, passes `run` a script and checks the text
// that its `print` commands return.
struct Stage {
  Stage() {
    std::vector<std::string> problems;
    library.addFile("t.json", R"({"symbols": {
      "stage": {"children": [{"name": "dym", "symbol": "holder"}]},
      "holder": {}}})",
                    nullptr, problems);
    rt.setRoot("stage");
    auto holder = rt.root()->child("dym");
    EmitterSettings s;
    // No particle dies within the test's one-second wait, so the live count equals the number
    // emitted.
    s.lifetimeFrom = s.lifetimeTo = 100;
    s.velocity = {{0, -10}, 5, 0, 0, 6.3};
    s.image = "dot";
    s.actions = {Age{}, Move{}};
    smoke = std::make_shared<ParticleEmitter>(s, random);
    smoke->name = "smoke";
    smoke->setCounter(Counter::steady(6));
    smoke->start();
    smoke2 = std::make_shared<ParticleEmitter>(s, random);
    smoke2->name = "smoke2";
    // Twice the first rate: after 1 s the emitters hold 6 and 12, and the renderer their sum, 18.
    smoke2->setCounter(Counter::steady(12));
    smoke2->start();
    auto renderer = ParticleRenderer::make(rt, Rect{-300, -300, 600, 600});
    renderer->name = "renderer";
    renderer->add(smoke);
    renderer->add(smoke2);
    holder->addChild(smoke);
    holder->addChild(smoke2);
    holder->addChild(renderer);
  }

  std::string run(const std::string& script) {
    DriverTarget t{rt, device, ads, [this] { rt.tick(); }, nullptr};
    std::ostringstream out, err;
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(runScript(script, t, out, err), 0) << err.str();
    return out.str();
  }

  // Order matters: `rt` is built from the members above it, and `device` and `ads` from `rt`.
  Library library;
  SilentSound sound;
  Trace trace;
  Runtime rt{library, sound, nullptr, trace, "."};
  Device device{rt};
  SimAdClient ads{rt, SimAdClient::Mode::Driven};
  Random random{1};
  std::shared_ptr<ParticleEmitter> smoke, smoke2;
};

TEST(DriverPrint, EmittersAndTheRendererEndWithTheirLiveParticles) {
  Stage s;
  const std::string out = s.run("wait 1s\nprint dym.smoke\nprint dym.smoke2\nprint dym.renderer\n");
  std::istringstream lines(out);
  std::string smoke, smoke2, renderer;
  // One line per `print`, in script order; any output from `wait` would shift them.
  std::getline(lines, smoke);
  std::getline(lines, smoke2);
  std::getline(lines, renderer);
  EXPECT_EQ(smoke.rfind("dym.smoke frame=1 ", 0), 0u) << smoke;
  EXPECT_TRUE(smoke.ends_with(" particles=6")) << smoke;
  EXPECT_TRUE(smoke2.ends_with(" particles=12")) << smoke2;
  EXPECT_TRUE(renderer.ends_with(" particles=18")) << renderer;
}

TEST(DriverPrint, OtherElementsHaveNoParticleField) {
  Stage s;
  // `dym` holds both emitters, yet its own line must not count their particles.
  EXPECT_EQ(s.run("print dym\n").find("particles="), std::string::npos);
}

}  // namespace
}  // namespace rg
