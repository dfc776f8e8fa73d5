#include "garage/bodies.h"

#include "garage/guide_lines.h"

namespace rg {

namespace {

// A hotspot: buttons of one body over a part that does not move, and the line it asks for.
struct Hotspot {
  const char* body;
  const char* buttons[2];
  const char* line;
};

constexpr Hotspot kHotspots[] = {
    {"police_dodge", {"btnzderzak"}, "RC_06"},              // the push bar
    {"police_dodge", {"btn_kolo1", "btn_kolo2"}, "OG_12"},  // the wheels
    {"police_dodge", {"btn_lampa"}, "OG_10"},               // the tail lamp
    {"police_dodge", {"btn_dach1", "btn_dach2"}, "OG_25"},  // the roof
    {"colorado_full", {"btn_kolo1", "btn_kolo2"}, "OG_12"},
    {"colorado_full", {"btn_lampa"}, "OG_10"},
    {"colorado_full", {"btn_dach"}, "OG_25"},
    {"colorado_full", {"btn_bumper"}, "OG_13"},
    {"colorado_full", {"btn_surf1", "btn_surf2"}, "LG_06"},  // the surfboards
    {"colorado_full", {"btn_can"}, "LG_05"},                 // the rescue can
    {"Sterling_fire", {"btn_kolo1", "btn_kolo2"}, "OG_12"},
    {"Sterling_fire", {"btn_okno"}, "OG_24"},  // the crew's window
    {"Sterling_fire", {"btn_dach"}, "OG_25"},
    {"Sterling_fire", {"btn_bumper"}, "OG_13"},
    {"Sterling_fire", {"btn_steps"}, "OG_33"},
};

}  // namespace

Body::Body(Clip& clip, const std::string& className) : clip_(clip) {
  for (const Hotspot& h : kHotspots) {
    if (className != h.body) continue;
    Bound b;
    for (const char* button : h.buttons) {
      if (button) b.buttons.emplace_back(button);
    }
    b.handler = Handler([this, line = std::string(h.line)](Event&) { askGuide(clip_, line); },
                        clip.guard());
    hotspots_.push_back(std::move(b));
  }
  clip.setAction(1, [this] { attach(); });
}

void Body::attach() {
  for (const Bound& b : hotspots_) {
    for (const auto& button : b.buttons) onDown(&clip_, button, b.handler);
  }
}

}  // namespace rg
