#include "engine/symbol.h"

#include <algorithm>

namespace rg {

namespace {

void applyKey(PlacedState& s, const Keyframe& k) {
  if (k.x) s.x = *k.x;
  if (k.y) s.y = *k.y;
  if (k.scaleX) s.scaleX = *k.scaleX;
  if (k.scaleY) s.scaleY = *k.scaleY;
  if (k.rotation) s.rotation = *k.rotation;
  if (k.alpha) s.alpha = *k.alpha;
}

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace

PlacedState Placement::stateAt(int frame) const {
  PlacedState s = base;
  if (keys.empty()) return s;
  std::size_t i = 0;
  applyKey(s, keys[0]);
  while (i + 1 < keys.size() && keys[i + 1].frame <= frame) {
    ++i;
    applyKey(s, keys[i]);
  }
  if (keys[i].tween && i + 1 < keys.size() && frame > keys[i].frame) {
    PlacedState next = s;
    applyKey(next, keys[i + 1]);
    const double t =
        double(frame - keys[i].frame) / double(std::max(1, keys[i + 1].frame - keys[i].frame));
    s.x = lerp(s.x, next.x, t);
    s.y = lerp(s.y, next.y, t);
    s.scaleX = lerp(s.scaleX, next.scaleX, t);
    s.scaleY = lerp(s.scaleY, next.scaleY, t);
    s.rotation = lerp(s.rotation, next.rotation, t);
    s.alpha = lerp(s.alpha, next.alpha, t);
  }
  return s;
}

void Symbol::index() {
  hasMasks = std::any_of(placements.begin(), placements.end(),
                         [](const Placement& p) { return !p.mask.empty(); });
  stepWork.assign(std::size_t(std::max(1, frames)), {});
  for (int f = 2; f <= frames; ++f) {
    auto& work = stepWork[std::size_t(f - 1)];
    for (std::size_t i = 0; i < placements.size(); ++i) {
      const Placement& p = placements[i];
      const bool starts = p.firstFrame == f;
      const bool ended = p.lastFrame == f - 1;
      const bool moves = p.animated() && p.onFrame(f);
      if (starts || ended || moves) work.push_back(std::uint32_t(i));
    }
  }
}

const std::string& Symbol::labelAt(int frame) const {
  static const std::string none;
  if (frame < 1 || frame > int(frameLabels.size())) return none;
  return frameLabels[std::size_t(frame - 1)];
}

}  // namespace rg
