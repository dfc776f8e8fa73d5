#pragma once

#include <string>

#include "engine/services.h"

namespace rg {

class GuidePlayer;

// `ogolne`, the general lines: a child of the guide clip, using its mouth, channel and touch area.
// Each line's frame speaks it; the frame right before each line, and the last, wait there.
class GeneralLines : public Behaviour {
 public:
  explicit GeneralLines(Clip& clip);
  // Plays on to the next line, when the guide has handed its touches over.
  const Handler& nextLine() const { return nextLine_; }

 private:
  GuidePlayer* guide() const;
  void speak(const std::string& id);

  Clip& clip_;
  Handler nextLine_;
};

}  // namespace rg
