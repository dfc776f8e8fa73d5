/*
 * Climbs from the asking part to the nearest holder with a `bazo` child and stops there, even if
 * that lacks `ogolne`.
 */
#include "garage/guide_lines.h"

#include "engine/clip.h"

namespace rg {

void askGuide(const DisplayObject& from, LineClip clip, const std::string& line) {
  for (const DisplayObject* at = &from; at; at = at->parent()) {
    auto bazo = at->child("bazo");
    if (!bazo) continue;
    auto target = clip == LineClip::Bazo ? bazo : bazo->child("ogolne");
    if (Clip* c = target ? target->asClip() : nullptr) c->gotoAndPlay(line);
    return;
  }
}

}  // namespace rg
