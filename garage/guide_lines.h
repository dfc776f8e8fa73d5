#pragma once

#include <string>

#include "engine/display_object.h"

namespace rg {

// The two clips that hold the guide's lines: the guide clip `bazo` (the vehicles' topics) and
// its child `ogolne` (the general lines).
enum class LineClip { Bazo, Ogolne };

// Asks the garage's guide for a line, the one way every part of the garage does: the clip that
// holds the line goes to the line's label and plays. The guide alone decides whether it is heard.
// The garage is found up the chain of holders from `from` (a part, a body, the vehicle holder).
void askGuide(const DisplayObject& from, LineClip clip, const std::string& line);

// The sound file of a guide line, which its identifier names (as the guide plays it): decoded
// ahead by a part that knows a line will soon be asked for.
inline std::string guideLineSound(const std::string& line) {
  return "sound/gadanie/" + line + ".mp3";
}

}  // namespace rg
