#include "coloring/kolorowanki.h"

#include <memory>

namespace rg {

namespace {

// The picker's live buttons and the page each opens; the other six are drawn and do nothing.
struct PageButton {
  const char* button;
  int frame;
};
constexpr PageButton kPages[] = {{"btn1", 2}, {"btn3", 4}, {"btn8", 9}};

}  // namespace

Kolorowanki::Kolorowanki(StageAccess& stage, Clip& clip) : stage_(stage), clip_(clip) {
  const auto guard = clip.guard();
  auto opener = [this, &guard](int frame) {
    return Handler([this, frame](Event&) { open(frame); }, guard);
  };
  k1_ = opener(kPages[0].frame);
  k2_ = opener(kPages[1].frame);
  k3_ = opener(kPages[2].frame);
  powrotkolowanki_ = Handler([this](Event&) { powrotkolowanki(); }, guard);
  Clip* self = &clip;
  // Every frame rests where it is shown; frames without a page are never reached.
  for (int f = 1; f <= kFrames; ++f) clip.setAction(f, [self] { self->stop(); });
  clip.setAction(kPicker, [this] { picker(); });
}

void Kolorowanki::picker() {
  clip_.stop();
  onDown(&clip_, kPages[0].button, k1_);
  onDown(&clip_, kPages[1].button, k2_);
  onDown(&clip_, kPages[2].button, k3_);
}

void Kolorowanki::open(int frame) {
  zmienpowrot();
  clip_.gotoAndPlay(frame);
}

void Kolorowanki::zmienpowrot() {
  stage_.replaceBackHandler(powrotkolowanki_);
}

void Kolorowanki::powrotkolowanki() {
  clip_.gotoAndPlay(kPicker);
  // Attached during this press, the main stage's handler waits for the next one.
  stage_.restoreBackHandler(powrotkolowanki_);
}

void bindKolorowanki(Services& services, StageAccess& stage) {
  services.rt.bind("kolorowanki",
                   [&stage](Clip& c) { c.setBehaviour(std::make_unique<Kolorowanki>(stage, c)); });
}

}  // namespace rg
