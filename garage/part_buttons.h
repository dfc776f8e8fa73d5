#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"
#include "garage/guide_lines.h"

namespace rg {

// Asks the garage's guide for a part's line, if it has one (`line` null or empty: none).
void ask(const DisplayObject& part, const char* line);
void ask(const DisplayObject& part, const std::string& line);

// Where a part listens for its touches. Either on a button of its vehicle body, named for the
// part: one handler is attached at a time, and none while the part moves, so the part detaches
// each handler as it answers. Or on two touch areas of its own, `btn1` (open, switch on) and
// `btn2` (close, switch off): those handlers are never detached, since the part's drawing offers
// each area only in the state where its touch makes sense.
//
// A body's buttons lie above its parts, so they are made after them, and a part's first frame
// runs before they exist. So a part listens on the body itself, for touches whose target is its
// button: the same touches, in the same order, attached and detached in the same steps.
class PartButtons {
 public:
  // `bodyButton` empty: the part's own btn1 and btn2.
  PartButtons(Clip& part, std::string bodyButton) : part_(part), body_(std::move(bodyButton)) {}

  // A handler of the part that runs `fn` for a touch on the part's button.
  Handler handler(std::function<void()> fn) const;
  void listenOn(const Handler& h) const;   // the body button, or btn1
  void listenOff(const Handler& h) const;  // the body button, or btn2
  void release(const Handler& h) const;    // detaches from the body button; own ones stay

 private:
  Clip& part_;
  std::string body_;
};

// Plays a sound once from its path, loaded anew, as the parts do at their sound frames.
std::shared_ptr<Channel> playOnce(Services& services, const std::string& path);

}  // namespace rg
