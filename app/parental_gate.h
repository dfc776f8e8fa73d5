#pragma once

#include <array>
#include <functional>

#include "app/shell.h"

namespace rg {

// The parental gate `gate`, above everything on the main stage: nothing leaves the app until a
// grown-up has done a task that a child who cannot read cannot. It asks for five numbers, written
// as words, to be tapped in order on a keypad of nine keys placed at random; the numbers and the
// keys' places come from the app's random source at every opening. A wrong key, a touch outside
// the card (the back button too) or the screen changing under it closes the gate, and the screen
// is as it was. Frame 1 is closed (nothing drawn), frame 2 open.
class ParentalGate : public Behaviour {
 public:
  static constexpr int kCodeLength = 5;
  static constexpr int kKeys = 9;

  ParentalGate(Shell& shell, Clip& clip);

  // The main stage's gate, or null when the assets lack it (then nothing is let out).
  static ParentalGate* of(const Shell& shell);

  // Shows the gate; `passed` runs once, only when the task is done. Asked while shown, the task
  // under way goes on and the new request is dropped.
  void ask(std::function<void()> passed);
  bool shown() const;

 private:
  void open();
  void closeUnpassed();
  void hide();
  void keyPressed(Event& e);
  bool inside(const DisplayObject* target) const;

  Shell& shell_;
  Clip& clip_;
  std::function<void()> passed_;
  int askedOn_ = 0;  // the main stage's screen when the gate was asked for
  std::array<int, kCodeLength> code_{};
  int done_ = 0;  // numbers of the code tapped so far
  Handler keys_, veil_, outside_, screenLeft_;
};

void bindParentalGate(Shell& shell);

}  // namespace rg
