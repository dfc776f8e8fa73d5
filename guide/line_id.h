#pragma once

#include <string>

#include "guide/names.h"

namespace rg {

// A guide line's identifier: two capitals naming the topic, "_" and two digits, and for a
// continuation "_" and two digits more ("RC_01", "OG_01_02"). It labels the line's frame and names
// its sound file.
bool isLineId(const std::string& s);
// General lines (`OG`) live on `ogolne`; every other topic on the guide clip.
inline bool isGeneralLine(const std::string& id) {
  return id.rfind(names::guide::kGeneralLinePrefix, 0) == 0;
}
// The first line of a vehicle's topic, its title ("RC_01", not "RC_01_01").
inline bool isTitleLine(const std::string& id) {
  return isLineId(id) && !isGeneralLine(id) && id.size() == 5 && id.compare(3, 2, "01") == 0;
}
inline std::string linePath(const std::string& id) {
  return names::guide::kLineFolder + id + names::guide::kLineSuffix;
}

}  // namespace rg
