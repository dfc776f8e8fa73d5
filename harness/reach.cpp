/*
 * Samples points in a grid to answer two separate questions about the current frame: which element
 * a touch gets to, and which drawing is seen. Touches go through the runtime's own hit test, in
 * reaches, aimAt and measureReach. Sight is worked out here by walking the display tree with its
 * matrices, masks and transparency, in seenIn and addSeen. Both judge a point by the drawing found
 * there, which counts for an element when it is that element or lies inside it. reachFaults builds
 * on controls and measureReach to list the controls that are hard to touch.
 */
#include "harness/reach.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "harness/invariants.h"

namespace rg {

namespace {

// An element is within itself. A null drawing is within nothing, so a point where nothing was
// found counts for no element.
bool within(const DisplayObject* d, const DisplayObject& el) {
  for (; d; d = d->parent()) {
    if (d == &el) return true;
  }
  return false;
}

Rect stageRect(const Runtime& rt) {
  return {0, 0, rt.stageWidth(), rt.stageHeight()};
}

bool onStage(const Runtime& rt, Point p) {
  return stageRect(rt).contains(p);
}

// The grid points over a rectangle: the centres of `n` x `n` equal cells.
template <typename Fn>
void eachPoint(const Rect& r, int n, Fn&& fn) {
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // With n = 4, a rectangle from 0 to 100 is sampled at 12.5, 37.5, 62.5 and 87.5, never on
      // its edges.
      fn(Point{r.x0 + (r.x1 - r.x0) * (i + 0.5) / n, r.y0 + (r.y1 - r.y0) * (j + 0.5) / n});
    }
  }
}

// Gives "car" when the target itself was touched, or "car(car.wheel)" when a drawing other than
// the target was. reachFaults matches on this form, so the two must change together.
std::string targetName(const DisplayObject* target, const DisplayObject* drawing) {
  std::string s = pathOf(target);
  if (drawing && drawing != target) {
    // Appended piece by piece: GCC 12's optimiser warns falsely on a chain of string additions.
    s += '(';
    s += pathOf(drawing);
    s += ')';
  }
  return s;
}

// Looks at this element alone. An invisible holder also hides what it holds, so callers must stop
// at it on the way down or check the holders on the way up.
bool shown(const DisplayObject& d) {
  return d.alpha() > 0 && d.color().am > 0;
}

bool hitArea(const DisplayObject& d) {
  return d.symbol() && d.symbol()->hitArea;
}

// The matrix m takes d's own coordinates to the stage. The mask is applied after the children are
// joined in, since it cuts them as well: a drawing from 0 to 10 with a child reaching 50 and a
// mask ending at 30 adds 0 to 30. Only the mask's bounds are used, so the result can be larger
// than what really shows.
void addSeen(const DisplayObject& d, const Affine& m, Rect& out) {
  if (d.isMask() || !shown(d) || hitArea(d)) return;
  Rect mine = m.apply(d.ownBounds());
  for (const auto& c : d.children()) addSeen(*c, m * c->localMatrix(), mine);
  if (auto mk = d.mask()) mine = mine.intersect(mk->stageBounds());
  out.include(mine);
}

// Whether the drawn shape of `d` or of anything it holds covers the stage point: a mask's test.
bool shapeCovers(const DisplayObject& d, const Affine& m, Point p) {
  // A matrix that cannot be inverted, such as a scale of zero, has no point to map back to, so
  // that shape is passed over. Transparency is not looked at: a mask cuts by its shape alone.
  if (!d.ownBounds().empty() && m.invertible() && d.ownHit(m.inverse().apply(p))) return true;
  for (const auto& c : d.children()) {
    if (shapeCovers(*c, m * c->localMatrix(), p)) return true;
  }
  return false;
}

// Returns the frontmost drawing at the point, or null. Children are tried from last to first
// because later ones are painted over earlier ones, and d's own drawing comes last because it lies
// beneath them. Unlike addSeen, this tests the mask's exact shape.
const DisplayObject* seenIn(const DisplayObject& d, const Affine& m, Point p) {
  if (d.isMask() || !shown(d) || hitArea(d)) return nullptr;
  if (auto mk = d.mask()) {
    if (!shapeCovers(*mk, mk->worldMatrix(), p)) return nullptr;
  }
  for (auto it = d.children().rbegin(); it != d.children().rend(); ++it) {
    if (const DisplayObject* s = seenIn(**it, m * (*it)->localMatrix(), p)) return s;
  }
  if (!d.ownBounds().empty() && m.invertible() && d.ownHit(m.inverse().apply(p))) return &d;
  return nullptr;
}

}  // namespace

const DisplayObject* seenDrawingAt(const Runtime& rt, Point p) {
  const Clip* stage = rt.root();
  return stage ? seenIn(*stage, stage->worldMatrix(), p) : nullptr;
}

// Finds the grid point nearest the centre where the element is in front, since the centre itself
// may lie in a hole or under something else. When there is none it returns false and leaves out
// unchanged.
bool seenMiddle(const Runtime& rt, const DisplayObject& el, Point& out) {
  const Rect part = seenBounds(el).intersect(stageRect(rt));
  if (part.empty()) return false;
  const Point centre = part.centre();
  double best = INFINITY;
  eachPoint(part, kReachGrid, [&](Point p) {
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    // The distance is compared first, which spares a walk of the tree for points that could not
    // win.
    if (d < best && within(seenDrawingAt(rt, p), el)) {
      best = d;
      out = p;
    }
  });
  return best < INFINITY;
}

Occlusion occlusionOf(const Runtime& rt, const DisplayObject& el, int grid) {
  Occlusion c;
  const Rect part = seenBounds(el).intersect(stageRect(rt));
  if (part.empty()) return c;
  eachPoint(part, grid, [&](Point p) {
    // Asks what the element would show on its own, so gaps in its shape are not taken for covered
    // points.
    if (!seenIn(el, el.worldMatrix(), p)) return;
    ++c.seen;
    const DisplayObject* top = seenDrawingAt(rt, p);
    if (within(top, el)) return;
    std::string owner = pathOf(top);
    // Unnamed parts are counted under the holder before them: "garage.?.wheel" and "garage.?.door"
    // both add to "garage".
    if (const auto cut = owner.find(".?"); cut != std::string::npos) owner.resize(cut);
    ++c.by[owner];
  });
  return c;
}

Rect seenBounds(const DisplayObject& el) {
  Rect r;
  addSeen(el, el.worldMatrix(), r);
  return r.intersect(el.visibleStageBounds());
}

// Goes by the drawing hit and not by the target the hit test returns, so a touch on any part
// inside the element counts.
bool reaches(Runtime& rt, const DisplayObject& el, Point p) {
  if (!rt.root() || !onStage(rt, p)) return false;
  DisplayObject* drawing = nullptr;
  rt.root()->hitTarget(p, &drawing);
  return within(drawing, el);
}

Aim aimAt(Runtime& rt, const DisplayObject& el) {
  Aim aim;
  const Rect seen = el.visibleStageBounds();
  Rect part = seen.intersect(stageRect(rt));
  if (seen.empty()) {
    // Nothing drawn: where the element stands.
    const Point at = el.worldMatrix().apply(Point{0, 0});
    if (!onStage(rt, at)) return aim;
    part = {at.x, at.y, at.x, at.y};
  }
  if (part.empty()) return aim;
  const Point centre = part.centre();
  aim.point = centre;
  // Set in advance for both ways of success, the centre and the grid; it is replaced only when
  // both fail.
  aim.kind = Aim::Kind::Reached;
  if (reaches(rt, el, centre)) return aim;
  double best = INFINITY;
  eachPoint(part, kReachGrid, [&](Point p) {
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    if (d < best && reaches(rt, el, p)) {
      best = d;
      aim.point = p;
    }
  });
  if (best < INFINITY) return aim;
  // The point stays at the centre, so the caller can still press there, as Monkey::aimOn does, and
  // by names what takes the touch.
  aim.kind = Aim::Kind::Blocked;
  aim.point = centre;
  aim.by = pathOf(rt.targetAt(centre));
  return aim;
}

Reach measureReach(Runtime& rt, const DisplayObject& el, int grid) {
  Reach r;
  const Rect part = el.visibleStageBounds().intersect(stageRect(rt));
  if (part.empty() || !rt.root()) return r;
  eachPoint(part, grid, [&](Point p) {
    // Points that fail the element's own hit test count neither for nor against it. Each other
    // point adds to reached or to one taker, so reached and the takers add up to drawn.
    if (!el.hitTestPoint(p, true)) return;
    ++r.drawn;
    DisplayObject* drawing = nullptr;
    DisplayObject* target = rt.root()->hitTarget(p, &drawing);
    if (within(drawing, el)) {
      ++r.reached;
    } else {
      ++r.takers[targetName(target, drawing)];
    }
  });
  return r;
}

std::vector<const DisplayObject*> controls(const Runtime& rt) {
  std::vector<const DisplayObject*> found;
  const Clip* stage = rt.root();
  if (!stage) return found;
  std::vector<const DisplayObject*> stack{stage};
  while (!stack.empty()) {
    const DisplayObject* at = stack.back();
    stack.pop_back();
    bool live = false;
    at->forEachListener([&](EventType t, bool, const Handler&) {
      live =
          live || t == EventType::PointerDown || t == EventType::PointerUp || t == EventType::Click;
    });
    // A touch area is a control too where its holder answers for it (a vehicle's buttons).
    if (at != stage && !at->isMask() && (live || hitArea(*at))) found.push_back(at);
    // Pushed in reverse so that the first child is popped first. The list then runs in paint
    // order, from back to front, which reachFaults needs to find the topmost layer.
    for (auto it = at->children().rbegin(); it != at->children().rend(); ++it) {
      stack.push_back(it->get());
    }
  }
  return found;
}

std::string reachLine(const std::string& path, const Reach& r) {
  std::ostringstream o;
  o << "reach " << path << " share=" << std::fixed;
  o.precision(3);
  o << r.share() << " drawn=" << r.drawn;
  std::vector<std::pair<std::string, int>> takers(r.takers.begin(), r.takers.end());
  // Largest takers first; the stable sort keeps equal counts in the order they had, so counts of
  // a=3, b=9 and c=3 print as "b=9 a=3 c=3".
  std::stable_sort(takers.begin(), takers.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (!takers.empty()) o << " by";
  for (const auto& [who, n] : takers) o << ' ' << who << '=' << n;
  return o.str();
}

std::vector<std::string> reachFaults(Runtime& rt, double least) {
  std::vector<std::string> faults;
  const auto all = controls(rt);
  // A modal layer: the topmost control spread over the whole stage (a gate's dimmed screen, an
  // advertisement): what lies under it is out of reach on purpose while it shows.
  const DisplayObject* modal = nullptr;
  const Rect stage = stageRect(rt);
  for (const DisplayObject* c : all) {
    const Rect b = c->visibleStageBounds();
    if (!b.empty() && b.x0 <= stage.x0 && b.y0 <= stage.y0 && b.x1 >= stage.x1 &&
        b.y1 >= stage.y1) {
      // Later controls are painted in front, so the last match wins.
      modal = c;
    }
  }
  const std::string under = modal ? pathOf(modal) : std::string();
  for (const DisplayObject* c : all) {
    const Reach r = measureReach(rt, *c);
    // A control with no drawn point on the stage has nothing to measure.
    if (!r.drawn) continue;
    if (modal && !within(c, *modal)) {
      bool covered = true;
      for (const auto& [who, n] : r.takers) {
        // For a layer "gate" this accepts "gate", "gate.button" and "gate(gate.shade)" but not
        // "gate2", which a bare prefix test would let in. A single taker outside the layer means
        // the control is judged like the others.
        covered = covered && (who == under || who.rfind(under + ".", 0) == 0 ||
                              who.rfind(under + "(", 0) == 0);
      }
      if (covered) continue;
    }
    const Rect seen = c->visibleStageBounds();
    // A control centred off the stage is reported as sticking out, whatever its share, as long as
    // some point of it can be reached.
    if (!onStage(rt, seen.centre()) && r.reached > 0) {
      faults.push_back("sticks-out " + pathOf(c));
    } else if (r.share() < least) {
      faults.push_back(reachLine(pathOf(c), r));
    }
  }
  // Touches taken by what cannot be seen: the lowest holder at alpha 0 of the drawing touched.
  std::map<std::string, int> hidden;
  if (Clip* stage = rt.root()) {
    eachPoint(stageRect(rt), 96, [&](Point p) {
      DisplayObject* drawing = nullptr;
      stage->hitTarget(p, &drawing);
      for (const DisplayObject* d = drawing; d && d != stage; d = d->parent()) {
        // Touch areas are left out, as they take touches without being meant to show. The break
        // counts each grid point once at most.
        if (!shown(*d) && !hitArea(*d)) {
          ++hidden[pathOf(d)];
          break;
        }
      }
    });
  }
  for (const auto& [path, n] : hidden) {
    faults.push_back("hidden " + path + " points=" + std::to_string(n));
  }
  return faults;
}

}  // namespace rg
