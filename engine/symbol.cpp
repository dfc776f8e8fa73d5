/*
 * Derives playback tables from a symbol's placements and works out a placed child's state at a
 * given frame. index rebuilds the tables: frames where children come or go, runs where keys change
 * them, sorted names and mask groups. stateAt reads the states that index accumulates per key, and
 * placesName searches the sorted names, so index must run again after placements change. labelAt
 * instead relies on frameLabels already being in frame order.
 */
#include "engine/symbol.h"

#include <algorithm>
#include <unordered_map>

namespace rg {

namespace {

// Keys are sparse: a field that a key leaves unset keeps the value carried over from earlier keys.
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

// The runs of frames at which a step changes a keyframed child: each key after the first, and
// every frame after a tweened key up to the next key. Only steps within the span count; entering
// the span makes the child anew in its state there.
void addMoves(const Placement& p, std::uint32_t index, std::vector<MoveRun>& out) {
  const std::size_t start = out.size();
  auto add = [&](int first, int last) {
    first = std::max(first, p.firstFrame + 1);
    last = std::min(last, p.lastFrame);
    if (first > last) return;
    // Touching runs merge, but only within this placement's own, from start on. With a span of 1
    // to 10 and keys at 1 (tweened), 5 and 9, the runs are 2 to 5 and 9 to 9.
    if (out.size() > start && first <= out.back().last + 1) {
      out.back().last = std::max(out.back().last, last);
    } else {
      out.push_back({first, last, index});
    }
  };
  for (std::size_t j = 0; j < p.keys.size(); ++j) {
    if (j > 0) add(p.keys[j].frame, p.keys[j].frame);
    if (p.keys[j].tween && j + 1 < p.keys.size()) add(p.keys[j].frame + 1, p.keys[j + 1].frame);
  }
}

}  // namespace

PlacedState Placement::stateAt(int frame) const {
  if (keys.empty()) return base;
  if (resolved.size() != keys.size()) {
    // Not indexed yet: carry the keys over one by one.
    Placement copy = *this;
    PlacedState s = base;
    for (const Keyframe& k : keys) {
      applyKey(s, k);
      copy.resolved.push_back(s);
    }
    // The copy now has one resolved state per key, so this call goes no deeper.
    return copy.stateAt(frame);
  }
  // The last key at or before the frame (the first key also rules the frames before it).
  auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                [](int f, const Keyframe& k) { return f < k.frame; });
  const std::size_t i = after == keys.begin() ? 0 : std::size_t(after - keys.begin()) - 1;
  PlacedState s = resolved[i];
  // Frames at or before the key take its state unblended, which also keeps t from going negative
  // ahead of the first key.
  if (keys[i].tween && i + 1 < keys.size() && frame > keys[i].frame) {
    const PlacedState& next = resolved[i + 1];
    // With keys at 1 and 11 and x going from 0 to 100, frame 6 gives t = 0.5 and x = 50.
    const double t =
        double(frame - keys[i].frame) / double(std::max(1, keys[i + 1].frame - keys[i].frame));
    s.x = lerp(s.x, next.x, t);
    s.y = lerp(s.y, next.y, t);
    s.scaleX = lerp(s.scaleX, next.scaleX, t);
    s.scaleY = lerp(s.scaleY, next.scaleY, t);
    // Rotation blends as a plain number, not by the shorter way round: from 350 to 10 it passes
    // 180 halfway.
    s.rotation = lerp(s.rotation, next.rotation, t);
    s.alpha = lerp(s.alpha, next.alpha, t);
  }
  return s;
}

void Symbol::index() {
  edges.clear();
  moves.clear();
  childNames.clear();
  maskGroups.clear();
  hasMasks = false;
  std::unordered_map<std::string, int> groupOf;
  for (const Placement& p : placements) {
    // Groups are numbered in a pass of their own, because a mask may be placed before or after the
    // children that name it. A repeated name keeps its first number.
    if (!p.mask.empty()) groupOf.emplace(p.mask, int(groupOf.size()));
  }
  maskGroups.resize(groupOf.size());
  for (std::size_t i = 0; i < placements.size(); ++i) {
    Placement& p = placements[i];
    const auto index = std::uint32_t(i);
    if (p.firstFrame >= 2) edges.push_back({p.firstFrame, index});
    // The leaving edge is the first frame without the child: one on frames 3 to 5 of 10 has edges
    // at 3 and 6.
    if (p.lastFrame < frames) edges.push_back({p.lastFrame + 1, index});
    p.resolved.clear();
    PlacedState s = p.base;
    for (const Keyframe& k : p.keys) {
      applyKey(s, k);
      p.resolved.push_back(s);
    }
    if (p.animated()) addMoves(p, index, moves);
    if (!p.name.empty()) {
      childNames.push_back(p.name);
      if (auto g = groupOf.find(p.name); g != groupOf.end()) {
        // Several placements can share a mask's name, so a group lists all of their indexes.
        maskGroups[std::size_t(g->second)].push_back(index);
      }
    }
    p.maskGroup = -1;
    if (!p.mask.empty()) {
      p.maskGroup = groupOf.at(p.mask);
      hasMasks = true;
    }
  }
  // A stable sort keeps placement order among edges on the same frame.
  std::stable_sort(edges.begin(), edges.end(),
                   [](const StepEdge& a, const StepEdge& b) { return a.frame < b.frame; });
  std::stable_sort(moves.begin(), moves.end(),
                   [](const MoveRun& a, const MoveRun& b) { return a.first < b.first; });
  std::sort(childNames.begin(), childNames.end());
  childNames.erase(std::unique(childNames.begin(), childNames.end()), childNames.end());
}

bool Symbol::placesName(const std::string& childName) const {
  return std::binary_search(childNames.begin(), childNames.end(), childName);
}

const std::string& Symbol::labelAt(int frame) const {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  auto it = std::lower_bound(frameLabels.begin(), frameLabels.end(), frame,
                             [](const auto& l, int f) { return l.first < f; });
  return it != frameLabels.end() && it->first == frame ? it->second : none;
}

}  // namespace rg
