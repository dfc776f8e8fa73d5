/*
 * Climbs from a part to the nearest holder with a guide and plays the line's label there.
 */
#include "garage/guide_lines.h"

#include "engine/clip.h"

namespace rg {

namespace name = names::garage;

void askGuide(const DisplayObject& from, const std::string& line) {
  const bool general = line.rfind(name::kGeneralLinePrefix, 0) == 0;
  for (const DisplayObject* at = &from; at; at = at->parent()) {
    auto guide = at->child(name::kGuide);
    if (!guide) continue;
    auto holder = general ? guide->child(name::kGeneralLines) : guide;
    if (Clip* c = holder ? holder->asClip() : nullptr) c->gotoAndPlay(line);
    // The nearest guide ends the climb, even if nothing could play.
    return;
  }
}

}  // namespace rg
