#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/wiring.h"
#include "guide/guide.h"
#include "tests/engine/fixture.h"

namespace rg::test {

// The guide on its own: its timelines from the shipped guide.json, on a small stage that holds
// the switch state `bazokontrol`, the guide `bazo` and the icon `ikonabazoa`, as the main stage
// and the garage do. Sounds have fixed lengths; a line without one is a missing file.
class GuideWorld {
 public:
  GuideWorld() {
    std::ifstream in(std::string(RG_ASSETS_DIR) + "/symbols/guide.json");
    std::stringstream text;
    text << in.rdbuf();
    library.addFile("guide.json", text.str(), &shapes, problems);
    library.addFile("stage.json", R"({"symbols": {"stage": {"children": [
        {"name": "bazokontrol", "symbol": "bazokontrol"},
        {"name": "bazo", "symbol": "bazo_types", "x": 650, "y": 1330},
        {"name": "ikonabazoa", "symbol": "ikonabazoa", "x": 214, "y": 1362}]}}})",
                    &shapes, problems);
    wiring = std::make_unique<Wiring>(Wiring::Parts{library, sound, &shapes, trace, "assets"});
    rt = &wiring->runtime();
    bindGuide(wiring->shell());
  }

  void launch() { rt->setRoot("stage"); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) rt->tick();
  }
  std::shared_ptr<Clip> clip(const std::string& path) const {
    return Services::clipOf(rt->root(), path);
  }
  void touch(const std::string& path) {
    auto el = rt->root()->find(path);
    ASSERT_TRUE(el) << path;
    rt->pointerDownOn(*el, {});
    rt->pointerUpOn(*el, {});
  }
  // Trace lines since the last call.
  std::string lines() {
    std::string s = out.str();
    out.str("");
    return s;
  }
  void ask(const std::string& clipPath, const std::string& label) {
    if (auto c = clip(clipPath)) c->gotoAndPlay(label);
  }

  std::ostringstream out;
  Trace trace{&out};
  HalfSquares shapes;
  FakeSound sound;
  std::vector<std::string> problems;
  Library library;
  std::unique_ptr<Wiring> wiring;
  Runtime* rt = nullptr;
};

}  // namespace rg::test
