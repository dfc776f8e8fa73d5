#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/runtime.h"

namespace rg {

// What a finger meets: where an element can be touched, and how much of it answers a touch.
//
// A touch at a stage point lands on the drawing that the real hit test finds there; it reaches an
// element when that drawing is the element's own or one of its children's (the hit test then
// hands the touch to the element, a child, or a holder whose touches they are).

// The grid that measures an element: this many points a side over its visible part on the stage.
inline constexpr int kReachGrid = 24;
// The share of a control's visible area that must answer a finger.
inline constexpr double kLeastReach = 0.8;

// Does a touch at the stage point reach `el`?
bool reaches(Runtime& rt, const DisplayObject& el, Point p);

// Where a touch by name goes.
struct Aim {
  enum class Kind {
    Reached,  // `point` reaches the element: its centre where that does, else the nearest point
    Blocked,  // no point of its visible part reaches it: `point` is the centre, `by` what lies
              // there
    Miss,     // nothing of it is on the stage
  };
  Kind kind = Kind::Miss;
  Point point;
  std::string by;  // Blocked: the path of the element that takes the touch there ("-" for none)
};
Aim aimAt(Runtime& rt, const DisplayObject& el);

// How much of an element answers: grid points over its visible part on the stage where it is
// drawn, those of them whose touch reaches it, and where the others go (by the path of the target
// and, where that is not itself what was touched, of the drawing under the point).
struct Reach {
  int drawn = 0;
  int reached = 0;
  std::map<std::string, int> takers;
  double share() const { return drawn ? double(reached) / drawn : 0; }
};
Reach measureReach(Runtime& rt, const DisplayObject& el, int grid = kReachGrid);

// Stage bounds of what is seen of an element: its drawings and its children's that show (not at
// alpha 0, not touch areas, not masks), cut to every mask that shows them; empty where none.
Rect seenBounds(const DisplayObject& el);

// The drawing a child sees at a stage point: the topmost shown drawing painted there (touch
// areas, masks and what is at alpha 0 are not seen; a masked element only inside its mask), or
// null. Whatever takes the touch there, this is what the finger seems to touch.
const DisplayObject* seenDrawingAt(const Runtime& rt, Point p);

// The middle of what is seen of an element: the point of a grid over its seen bounds, nearest
// their centre, where what a child sees is the element's own drawing (or a child's). False where
// nothing of it is seen on the stage.
bool seenMiddle(const Runtime& rt, const DisplayObject& el, Point& out);

// What hides an element from sight: over a grid of its seen bounds, the points where its own
// shown drawing is painted (`seen`), and of those, how many show another drawing on top, by the
// path of that drawing's nearest named holder (the guide, a part in front of it).
struct Occlusion {
  int seen = 0;
  std::map<std::string, int> by;
};
Occlusion occlusionOf(const Runtime& rt, const DisplayObject& el, int grid = kReachGrid);

// The stage's controls: elements on it with a handler of pointer down, pointer up or click, and
// touch areas (symbols marked `hitArea`), whose holders may answer for them.
std::vector<const DisplayObject*> controls(const Runtime& rt);

// What is wrong with the screen shown, as a finger meets it: one line per fault.
// - `reach PATH share=S drawn=N by TAKER=n...`: a control whose share is below `least` (but for
//   one that only a modal layer takes from, the topmost control spread over the whole stage:
//   the parental gate's dimmed screen hides the page on purpose);
// - `hidden PATH points=N`: a drawing at alpha 0 (itself or a holder), and not a hit area, that
//   takes touches at N points of a grid over the stage;
// - `sticks-out PATH`: a control moved off the stage (its centre off it) with part of it on.
std::vector<std::string> reachFaults(Runtime& rt, double least);

// One line per control: `reach PATH share=S drawn=N [by TAKER=n ...]`, the takers most first.
std::string reachLine(const std::string& path, const Reach& r);

}  // namespace rg
