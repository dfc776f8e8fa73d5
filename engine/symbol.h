#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace rg {

// What an instance looks like at one keyframe of its holder. Unset values carry over from the
// previous keyframe (or the placement's base values).
struct Keyframe {
  int frame = 1;
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  bool tween = false;  // interpolate from this keyframe to the next one
};

struct PlacedState {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// One child placed on a span of its holder's frames.
struct Placement {
  std::string name;    // instance name; empty for anonymous drawings
  std::string symbol;  // class name in the library
  int firstFrame = 1;
  int lastFrame = 1;
  PlacedState base;
  std::vector<Keyframe> keys;         // sorted by frame; empty means static
  std::vector<PlacedState> resolved;  // the full state at each key, made by `Symbol::index()`
  // Instance name of a sibling whose drawn shape clips this child; the sibling is then only a
  // mask (never drawn, never touched). Empty for none.
  std::string mask;
  int maskGroup = -1;  // index into the holder's `maskGroups` for `mask`, made by `index()`

  bool onFrame(int f) const { return f >= firstFrame && f <= lastFrame; }
  bool animated() const { return keys.size() > 1; }
  PlacedState stateAt(int frame) const;
};

struct TextStyle {
  double width = 400;
  double height = 80;
  double size = 40;
  unsigned color = 0x000000;
  std::string font = "Sans Bold";
  std::string align = "left";  // left, center, right
  std::string value;
};

enum class SymbolKind { Clip, Art, Text };

// A span of one child's holder that begins at `frame`, or ended at `frame` - 1.
struct StepEdge {
  int frame;
  std::uint32_t placement;
};

// Steps into frames `first` to `last` change a keyframed child's state.
struct MoveRun {
  int first;
  int last;
  std::uint32_t placement;
};

// An authored definition: loaded and checked once, shared by every instance.
struct Symbol {
  std::string name;
  SymbolKind kind = SymbolKind::Clip;
  std::string file;  // the data file it came from, for messages

  // Clip
  int frames = 1;
  std::unordered_map<std::string, int> labels;
  std::vector<std::pair<int, std::string>> frameLabels;  // by frame
  std::vector<Placement> placements;                     // stacking order, bottom first
  // What a step from frame f-1 to f touches, so that a playing clip does no work on quiet frames:
  // the spans that begin at f or ended at f-1 (`edges`, by frame) and the keyframed children
  // whose state changes at f (`moves`, runs of frames, by first frame). Both grow with the
  // placements and keys, never with the number of frames. Made by `index()`.
  std::vector<StepEdge> edges;
  std::vector<MoveRun> moves;
  // Instance names that some placement carries, sorted: logic that looks for any other name in
  // this clip's timeline has a wrong name.
  std::vector<std::string> childNames;
  bool hasMasks = false;  // some placement names a mask
  // For each name used as a mask, the placements that carry it.
  std::vector<std::vector<std::uint32_t>> maskGroups;
  void index();
  bool placesName(const std::string& childName) const;

  // Art: an SVG drawing whose point `origin` sits at the instance's (0, 0).
  std::string svg;  // path relative to the assets folder
  Point origin;
  Rect bounds;  // local bounds of the drawing

  // Text
  TextStyle text;

  // Past the stage: what of it shows beside the stage in an output wider or taller than the
  // stage, where the stage's content is not drawn (platform/render/letterbox.h). `bleeds`: its
  // art, a drawing or a clip with all it holds, shows there as drawn (scenery passing the edge).
  // `bleed`: a drawing's continuation beyond the stage's edges, drawings placed as this one is,
  // each with its own origin, shown there in its place.
  bool bleeds = false;
  std::vector<Symbol> bleed;

  // A touch area: drawn at alpha 0 on purpose, it takes touches where it is painted though it is
  // never seen (any other element at alpha 0 takes none).
  bool hitArea = false;

  int frameOf(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
  }
  const std::string& labelAt(int frame) const;
};

}  // namespace rg
