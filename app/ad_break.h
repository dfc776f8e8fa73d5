#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/names.h"
#include "app/shell.h"

namespace rg {

// How one break screen behaves; the main stage's break and the puzzle screen's differ only here.
struct BreakRules {
  double pollSeconds;    // the fade of the status field that paces the poll
  double fadeTo;         // the field's opacity at the end of each fade
  const char* pollWord;  // written at every poll step, or null
  bool attachFirst;      // attach the client's handlers before the first poll
  bool leftEndsBreak;    // leaving the app through the ad ends the break at once
};

inline constexpr BreakRules kMainBreak{3, 0.6, names::shell::kPolling, true, false};
inline constexpr BreakRules kPuzzleBreak{2, 0, nullptr, false, true};

// An advertisement break: polls for a loaded interstitial and shows it, writes status words into
// the break's text field, and ends when the ad is closed or the time-out clip runs out.
class AdBreak : public BreakSession {
 public:
  AdBreak(Shell& shell, BreakRules rules, std::function<void()> leave,
          std::weak_ptr<const void> guard);

  void prepare() override;
  // The break begins: the holder's `tekscik` and `time` were just made with its break frame.
  void begin(const DisplayObject& holder) override;
  // The break is left (the holder moves on): handlers detached, no further poll.
  void end() override;
  bool active() const override { return active_; }

  void write(const std::string& word);

 private:
  void poll();

  Shell& shell_;
  BreakRules rules_;
  std::function<void()> leave_;
  std::weak_ptr<TextField> status_;
  std::weak_ptr<Clip> timeout_;
  bool active_ = false;
  bool shown_ = false;
  unsigned generation_ = 0;
  AdRequest adRequest_;
  Handler onAdOpened_, onAdClosed_, onAdFailed_, onAdLeftApp_;
};

void bindBreakClips(Shell& shell);

}  // namespace rg
