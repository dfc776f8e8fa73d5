#include "engine/clip.h"

#include <algorithm>

#include "engine/limits.h"

namespace rg {

Clip::Clip(const Symbol* symbol, InstanceMaker* maker)
    : DisplayObject(Kind::Clip, symbol), maker_(maker) {
  slots_.resize(symbol ? symbol->placements.size() : 0);
}

int Clip::totalFrames() const {
  return symbol() ? std::max(1, symbol()->frames) : 1;
}

const std::string& Clip::currentLabel() const {
  static const std::string none;
  return symbol() ? symbol()->labelAt(frame_) : none;
}

void Clip::report(const std::string& what) const {
  // An empty clip made for a bound class that the library lacks has that one problem, reported
  // when the class was bound; its labels and frames are not reported one by one.
  if (!maker_ || !symbol()) return;
  maker_->report(symbol()->file + ": symbol '" + symbol()->name + "': " + what);
}

void Clip::reportMissingChild(const std::string& childName) const {
  if (symbol() && !symbol()->placesName(childName)) {
    report("logic looks for a child '" + childName + "', which no placement names");
  }
}

int Clip::clampFrame(int frame, const char* what) {
  const int total = totalFrames();
  if (frame < 1 || frame > total) {
    report(std::string(what) + " frame " + std::to_string(frame) + ", outside frames 1 to " +
           std::to_string(total));
  }
  return std::clamp(frame, 1, total);
}

void Clip::gotoAndPlay(int frame) {
  playing_ = true;
  enter(clampFrame(frame, "go-to"));
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  enter(clampFrame(frame, "go-to"));
}

void Clip::gotoAndPlay(const std::string& label) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) {
    gotoAndPlay(f);
  } else {
    report("go-to label '" + label + "', which the timeline lacks");
  }
}

void Clip::gotoAndStop(const std::string& label) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) {
    gotoAndStop(f);
  } else {
    report("go-to label '" + label + "', which the timeline lacks");
  }
}

void Clip::setAction(int frame, Action a) {
  if (frame < 1 || frame > totalFrames()) {
    report("frame action on frame " + std::to_string(frame) + ", outside frames 1 to " +
           std::to_string(totalFrames()));
    return;
  }
  actions_[frame] = std::move(a);
}

void Clip::setAction(const std::string& label, Action a) {
  if (const int f = symbol() ? symbol()->frameOf(label) : 0) {
    setAction(f, std::move(a));
  } else {
    report("frame action on label '" + label + "', which the timeline lacks");
  }
}

void Clip::advance() {
  if (!playing_ || totalFrames() < 2) return;
  // The caller holds this clip, so no extra reference is taken here.
  enterHeld(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

namespace {

struct Nested {
  explicit Nested(int& n) : n_(n) { ++n_; }
  ~Nested() { --n_; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
  int& n_;
};

}  // namespace

bool Clip::mayEnter() {
  if (nesting_ < kMaxEntryNesting) return true;
  report("go-tos nested more than " + std::to_string(kMaxEntryNesting) +
         " deep inside its own frame changes are ignored");
  return false;
}

void Clip::start() {
  // Hold this clip alive while its children's and its own actions may remove it from its holder.
  auto self = weak_from_this().lock();
  const Nested nested(nesting_);
  const unsigned entry = ++entries_;
  frame_ = 1;
  if (onArrive) onArrive(1);
  if (entries_ != entry || !syncChildren(1, entry)) return;
  runAction(1);
}

void Clip::enter(int frame) {
  if (frame == frame_) return;
  // Hold this clip alive while its own action may remove it from its holder.
  auto self = weak_from_this().lock();
  enterHeld(frame);
}

// The clip is on the new frame before anything of it is made, so a child made for the frame finds
// its holder there. When a child's first action sends the holder on to another frame, that go-to
// is an entry of its own, run in full inside the call as every go-to is; the entry it interrupted
// then stops where it stands: its remaining children are not made and its frame action does not
// run. The play head never rested on that frame, and its action, run after the newer frame's,
// would act on children that are gone and undo the newer frame's play or stop. So the last frame
// sent to is the one the clip shows, with its children, and its action is the last to run.
void Clip::enterHeld(int frame) {
  if (frame == frame_ || !mayEnter()) return;
  const Nested nested(nesting_);
  const unsigned entry = ++entries_;
  frame_ = frame;
  if (onArrive) onArrive(frame);
  if (entries_ != entry || !syncChildren(frame, entry)) return;
  runAction(frame);
}

void Clip::runAction(int frame) {
  auto it = actions_.find(frame);
  if (it == actions_.end() || !it->second) return;
  // A copy: the action may replace itself.
  Action a = it->second;
  a();
}

// Makes the children agree with `frame`; false when a go-to made meanwhile took over.
bool Clip::syncChildren(int frame, unsigned entry) {
  if (!symbol() || symbol()->placements.empty()) {
    synced_ = frame;
    return true;
  }
  const int from = synced_;
  synced_ = 0;
  const auto& placements = symbol()->placements;
  bool relink = true;
  if (from != 0 && frame == from + 1) {
    // A step to the next frame touches only what the symbol's index lists for it.
    if (!syncStep(frame, entry, relink)) return false;
  } else {
    // Leave first, so names are free for the children that arrive.
    for (std::size_t i = 0; i < placements.size(); ++i) {
      if (placements[i].onFrame(frame)) continue;
      syncPlacement(i, frame);
      if (entries_ != entry) return false;
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
      if (!placements[i].onFrame(frame)) continue;
      syncPlacement(i, frame);
      if (entries_ != entry) return false;
    }
    const auto& moves = symbol()->moves;
    movesBegun_ =
        std::size_t(std::upper_bound(moves.begin(), moves.end(), frame,
                                     [](int f, const MoveRun& r) { return f < r.first; }) -
                    moves.begin());
    moving_.clear();
    for (std::size_t r = 0; r < movesBegun_; ++r) {
      if (moves[r].last > frame) moving_.push_back(std::uint32_t(r));
    }
  }
  if (symbol()->hasMasks && relink) linkMasks();
  synced_ = frame;
  return true;
}

// From the frame before: spans that ended leave, keyframed children move, spans that begin are
// made (so a new child's first action finds its siblings already in the new frame's state).
bool Clip::syncStep(int frame, unsigned entry, bool& spansChanged) {
  const auto& placements = symbol()->placements;
  const auto& edges = symbol()->edges;
  auto lo = std::lower_bound(edges.begin(), edges.end(), frame,
                             [](const StepEdge& e, int f) { return e.frame < f; });
  spansChanged = lo != edges.end() && lo->frame == frame;
  for (auto it = lo; it != edges.end() && it->frame == frame; ++it) {
    if (placements[it->placement].onFrame(frame)) continue;
    syncPlacement(it->placement, frame);
    if (entries_ != entry) return false;
  }
  const auto& moves = symbol()->moves;
  while (movesBegun_ < moves.size() && moves[movesBegun_].first <= frame) {
    moving_.push_back(std::uint32_t(movesBegun_++));
  }
  for (std::uint32_t r : moving_) syncPlacement(moves[r].placement, frame);  // no logic runs
  std::erase_if(moving_, [&](std::uint32_t r) { return moves[r].last <= frame; });
  for (auto it = lo; it != edges.end() && it->frame == frame; ++it) {
    if (!placements[it->placement].onFrame(frame)) continue;
    syncPlacement(it->placement, frame);
    if (entries_ != entry) return false;
  }
  return true;
}

// Masks are linked once both children of a pair exist, whichever of them was made first.
void Clip::linkMasks() {
  const Symbol& s = *symbol();
  std::vector<std::shared_ptr<DisplayObject>> shapes(s.maskGroups.size());
  for (std::size_t g = 0; g < s.maskGroups.size(); ++g) {
    for (std::uint32_t j : s.maskGroups[g]) {
      auto alive = slots_[j].child.lock();
      if (alive && alive->parent() == this) {
        shapes[g] = std::move(alive);
        break;
      }
    }
  }
  for (std::size_t i = 0; i < s.placements.size(); ++i) {
    const int g = s.placements[i].maskGroup;
    if (g < 0) continue;
    auto masked = slots_[i].child.lock();
    if (!masked || masked->parent() != this) continue;
    const auto& shape = shapes[std::size_t(g)];
    if (shape) shape->setIsMask(true);
    masked->setMask(shape);
  }
}

int Clip::depth() const {
  int d = 0;
  for (const DisplayObject* at = parent(); at; at = at->parent()) ++d;
  return d;
}

void Clip::syncPlacement(std::size_t i, int frame) {
  const Placement& p = symbol()->placements[i];
  Slot& slot = slots_[i];
  if (!p.onFrame(frame)) {
    if (!slot.made) return;
    slot.made = false;
    auto alive = slot.child.lock();
    slot.child.reset();
    if (alive && alive->parent() == this) removeChild(alive.get());
    return;
  }
  if (slot.made) {
    // Still within the span: the same instance lives on, unless code took it away.
    if (!p.animated()) return;
    auto alive = slot.child.lock();
    if (alive && alive->parent() == this) {
      const PlacedState s = p.stateAt(frame);
      alive->setTransform(s.x, s.y, s.scaleX, s.scaleY, s.rotation);
      alive->setAlpha(s.alpha);
    }
    return;
  }
  slot.made = true;
  if (depth() >= kMaxTreeDepth) {
    // A library that was not checked, or code that nests clips without end: never the stack.
    report("children nested more than " + std::to_string(kMaxTreeDepth) + " deep are left out");
    return;
  }
  auto made = maker_ ? maker_->make(p.symbol) : nullptr;
  if (!made) return;  // a broken or missing symbol shows blank
  made->name = p.name;
  const PlacedState s = p.stateAt(frame);
  made->setTransform(s.x, s.y, s.scaleX, s.scaleY, s.rotation);
  made->setAlpha(s.alpha);
  slot.child = made;
  insertTimelineChild(made, int(i));
  if (Clip* c = made->asClip()) c->start();
}

}  // namespace rg
