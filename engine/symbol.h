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
  std::vector<Keyframe> keys;  // sorted by frame; empty means static
  // Instance name of a sibling whose drawn shape clips this child; the sibling is then only a
  // mask (never drawn, never touched). Empty for none.
  std::string mask;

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

// An authored definition: loaded and checked once, shared by every instance.
struct Symbol {
  std::string name;
  SymbolKind kind = SymbolKind::Clip;
  std::string file;  // the data file it came from, for messages

  // Clip
  int frames = 1;
  std::unordered_map<std::string, int> labels;
  std::vector<std::string> frameLabels;  // index frame-1; empty where none
  std::vector<Placement> placements;     // stacking order, bottom first
  // For each frame f (index f-1): the placements that a step from frame f-1 to f touches (a
  // span that begins at f or ended at f-1, or a keyframed child moving through f). Made by
  // `index()` once the symbol is complete, so a playing clip does no work on quiet frames.
  std::vector<std::vector<std::uint32_t>> stepWork;
  bool hasMasks = false;  // some placement names a mask
  void index();

  // Art: an SVG drawing whose point `origin` sits at the instance's (0, 0).
  std::string svg;  // path relative to the assets folder
  Point origin;
  Rect bounds;  // local bounds of the drawing

  // Text
  TextStyle text;

  int frameOf(const std::string& label) const {
    auto it = labels.find(label);
    return it == labels.end() ? 0 : it->second;
  }
  const std::string& labelAt(int frame) const;
};

}  // namespace rg
