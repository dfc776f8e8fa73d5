#pragma once

#include <memory>

#include "app/ad_break.h"
#include "app/shell.h"

namespace rg {

// The outermost clip: seven screens, the menu, the back button, the keys, background and return,
// and the main advertisement break on frame 7.
class MainStage : public Behaviour, public BreakHost {
 public:
  enum Screen { kMenu = 1, kGarage, kPuzzles, kColoring, kMoreApps, kFullVersion, kBreak };

  MainStage(Shell& shell, Clip& clip);
  void breakOver() override;

  // The back button's handler; shared with the coloring book, which swaps it out while a page is
  // open.
  const Handler& backHandler() const { return back_; }

 private:
  void enterMenu();
  void enterGarage();
  void enterPlayArea(bool lowerMusic);
  void enterPage(bool setHeight);
  void enterBreak();
  void startAnimation();
  void glow();
  void prepareInterstitial();
  void go(int screen) { clip_.gotoAndPlay(screen); }
  std::shared_ptr<DisplayObject> el(const char* name) const { return Shell::el(&clip_, name); }

  Shell& shell_;
  Clip& clip_;
  AdBreak break_;
  AdRequest adRequest_;
  Sound entrySound_;
  std::shared_ptr<Channel> entryChannel_;
  Handler start_, garage_, puzzles_, coloring_, moreApps_, fullVersion_, back_, restartMusic_;
  Handler onDeactivate_, onActivate_, exitOnBack_, exitOnMenuOrHome_;
  // The frame clock was halted by going to the background in the garage.
  bool halted_ = false;
};

void bindMainStage(Shell& shell);

}  // namespace rg
