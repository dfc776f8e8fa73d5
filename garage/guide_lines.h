#pragma once

#include <string>

#include "engine/display_object.h"
#include "garage/names.h"

namespace rg {

// Asks the garage's guide for a line, the one way every part of the garage does: the clip that
// holds the line goes to the line's label and plays. General lines ("OG_...") are held by the
// guide's child `ogolne`, every topic's by the guide clip `bazo`. The guide alone decides whether
// the line is heard. The garage is found up the chain of holders from `from` (a part, a body, the
// vehicle holder).
void askGuide(const DisplayObject& from, const std::string& line);

// The sound file of a guide line, which its identifier names (as the guide plays it): decoded
// ahead by a part that knows a line will soon be asked for.
inline std::string guideLineSound(const std::string& line) {
  return names::garage::kLineFolder + line + names::garage::kLineSuffix;
}

}  // namespace rg
