#include "coloring/coloring_book.h"

#include <memory>

#include "coloring/names.h"

namespace rg {

namespace name = names::coloring;

namespace {

// The frames of the pages that the picker's live buttons open; its other six buttons are drawn
// and do nothing.
constexpr int kPageFrames[] = {2, 4, 9};
static_assert(std::size(kPageFrames) == std::size(name::kPageButtons));

}  // namespace

ColoringBook::ColoringBook(StageAccess& stage, Clip& clip) : stage_(stage), clip_(clip) {
  const auto guard = clip.guard();
  for (std::size_t i = 0; i < openPage_.size(); ++i) {
    openPage_[i] = Handler([this, frame = kPageFrames[i]](Event&) { open(frame); }, guard);
  }
  backToPicker_ = Handler([this](Event&) { backToPicker(); }, guard);
  Clip* self = &clip;
  // Every frame rests where it is shown; frames without a page are never reached.
  for (int f = 1; f <= kFrames; ++f) clip.setAction(f, [self] { self->stop(); });
  clip.setAction(kPicker, [this] { picker(); });
}

void ColoringBook::picker() {
  clip_.stop();
  for (std::size_t i = 0; i < openPage_.size(); ++i) {
    onDown(&clip_, name::kPageButtons[i], openPage_[i]);
  }
}

void ColoringBook::open(int frame) {
  stage_.replaceBackHandler(backToPicker_);
  clip_.gotoAndPlay(frame);
}

void ColoringBook::backToPicker() {
  clip_.gotoAndPlay(kPicker);
  // Attached during this press, the main stage's handler waits for the next one.
  stage_.restoreBackHandler(backToPicker_);
}

void bindColoringBook(Services& services, StageAccess& stage) {
  services.rt.bind(name::kBook,
                   [&stage](Clip& c) { c.setBehaviour(std::make_unique<ColoringBook>(stage, c)); });
}

}  // namespace rg
