#pragma once

#include <functional>
#include <memory>

#include "engine/event.h"

// The one header of the shell that the play areas may include: exactly what the puzzle screen
// and the coloring book need of the main stage, and nothing else.

namespace rg {

class DisplayObject;

// An advertisement break on a play area's own break screen, run by the shell's break logic.
class BreakSession {
 public:
  virtual ~BreakSession() = default;
  // Prepares the next interstitial: initialise the client and the unit, a new request, load.
  virtual void prepare() = 0;
  // The break begins; `holder` holds the break's status field `tekscik` and time-out `time`.
  virtual void begin(const DisplayObject& holder) = 0;
  // The break is left: its handlers detached, no further poll.
  virtual void end() = 0;
  virtual bool active() const = 0;
};

// The behaviour of a clip that holds a break's time-out clip: called at the time-out's end.
class BreakHost {
 public:
  virtual ~BreakHost() = default;
  virtual void breakOver() = 0;
};

// What a play area may ask of the main stage.
class StageAccess {
 public:
  virtual ~StageAccess() = default;
  // The music control's fade-out: fade to silence over 0.8 s, then stop every sound.
  virtual void fadeMusicOut() = 0;
  // The main back button's height (y = 1351 shown, y = 2351 hidden below the stage).
  virtual void setBackButtonY(double y) = 0;
  // Detaches the main stage's back handler from the main back button and attaches `replacement`
  // in its place.
  virtual void replaceBackHandler(const Handler& replacement) = 0;
  // Detaches `replacement` from the main back button and attaches the main stage's again.
  virtual void restoreBackHandler(const Handler& replacement) = 0;
  // A break with the puzzle screen's rules; `leave` is the screen's own end of the break.
  virtual std::unique_ptr<BreakSession> puzzleBreak(std::function<void()> leave,
                                                    std::weak_ptr<const void> guard) = 0;
};

}  // namespace rg
