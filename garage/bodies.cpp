/*
 * Makes the fixed parts of a vehicle body ask the guide for a line when their buttons are pressed.
 * The constructor picks the rows of `kHotspots` for its class and builds one handler per row;
 * `attach()`, run as the action of frame 1, then puts each handler on its row's buttons.
 * `police_dodge`, for one, gets four handlers over six buttons.
 */
#include "garage/bodies.h"

#include "garage/guide_lines.h"

namespace rg {

namespace {

struct Hotspot {
  const char* body;
  const char* handler;  // the body's handler that serves the buttons
  // A row that names one button leaves the second null, and the constructor skips it.
  const char* buttons[2];
  LineClip clip;
  const char* line;
};

constexpr Hotspot kHotspots[] = {
    {"police_dodge", "zderzak", {"btnzderzak"}, LineClip::Bazo, "RC_06"},
    {"police_dodge", "kolo", {"btn_kolo1", "btn_kolo2"}, LineClip::Ogolne, "OG_12"},
    {"police_dodge", "lampa", {"btn_lampa"}, LineClip::Ogolne, "OG_10"},
    {"police_dodge", "dach", {"btn_dach1", "btn_dach2"}, LineClip::Ogolne, "OG_25"},
    {"colorado_full", "kolo", {"btn_kolo1", "btn_kolo2"}, LineClip::Ogolne, "OG_12"},
    {"colorado_full", "lampa", {"btn_lampa"}, LineClip::Ogolne, "OG_10"},
    {"colorado_full", "dach", {"btn_dach"}, LineClip::Ogolne, "OG_25"},
    {"colorado_full", "bumper", {"btn_bumper"}, LineClip::Ogolne, "OG_13"},
    {"colorado_full", "surf", {"btn_surf1", "btn_surf2"}, LineClip::Bazo, "LG_06"},
    {"colorado_full", "can", {"btn_can"}, LineClip::Bazo, "LG_05"},
    {"Sterling_fire", "kolo", {"btn_kolo1", "btn_kolo2"}, LineClip::Ogolne, "OG_12"},
    {"Sterling_fire", "okno", {"btn_okno"}, LineClip::Ogolne, "OG_24"},
    {"Sterling_fire", "dach", {"btn_dach"}, LineClip::Ogolne, "OG_25"},
    {"Sterling_fire", "bumper", {"btn_bumper"}, LineClip::Ogolne, "OG_13"},
    {"Sterling_fire", "steps", {"btn_steps"}, LineClip::Ogolne, "OG_33"},
};

}  // namespace

Body::Body(Clip& clip, const std::string& className) : clip_(clip) {
  for (const Hotspot& h : kHotspots) {
    if (className != h.body) continue;
    Bound b;
    for (const char* button : h.buttons) {
      if (button) b.buttons.emplace_back(button);
    }
    // Inside the lambda `clip` is the row's `LineClip`, not the constructor's parameter, so the
    // body is reached through `clip_`.
    b.handler = Handler(
        [this, clip = h.clip, line = std::string(h.line)](Event&) { askGuide(clip_, clip, line); },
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

// The names must match the `body` column exactly, since a class without rows gets no hotspots.
std::vector<std::string> bodyClasses() {
  return {"police_dodge", "colorado_full", "Sterling_fire"};
}

}  // namespace rg
