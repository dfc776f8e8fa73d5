#include "coloring/coloring_page.h"

#include <memory>
#include <string>
#include <vector>

#include "coloring/names.h"

namespace rg {

namespace name = names::coloring;

namespace {

// The dotted path of an element from the stage, as the driver names it.
std::string pathOf(const DisplayObject& e) {
  std::string path;
  for (const DisplayObject* at = &e; at && at->parent(); at = at->parent()) {
    path = path.empty() ? at->name : at->name + "." + path;
  }
  return path;
}

}  // namespace

ColoringPage::ColoringPage(Services& services, Clip& clip) : services_(services), clip_(clip) {
  const auto guard = clip.guard();
  chooseSwatch_ = Handler([this](Event& e) { chooseSwatch(e); }, guard);
  // A click on the drawing is a press and a release anywhere on it: its regions (the holder's),
  // its lines and its paper (the page's own). A finger that drifts from a region onto its line,
  // or back, still paints, where the release is; one that goes down off the regions, or comes up
  // off the drawing (on the palette, off the page), paints nothing.
  drawingDown_ = Handler(
      [this](Event& e) {
        downOnDrawing_ = onTheDrawing(e) && onDrawing({e.stageX, e.stageY});
      },
      guard);
  drawingUp_ = Handler(
      [this](Event& e) {
        const bool paintHere = downOnDrawing_ && onTheDrawing(e);
        downOnDrawing_ = false;
        if (paintHere) paint({e.stageX, e.stageY});
      },
      guard);
  clip.setAction(1, [this] { start(); });
}

void ColoringPage::start() {
  clip_.stop();
  palette_ = kPalette;
  currentColor_ = 0;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    auto made = services_.rt.make(name::kSwatch);
    Clip* swatch = made ? made->asClip() : nullptr;
    if (!swatch) continue;
    swatch->setX(kSwatchX0 + kSwatchDx * double(i));
    swatch->setY(kSwatchY);
    // A button: the swatch as a whole takes the touch, never its drawing.
    swatch->mouseChildren = false;
    clip_.addChild(made);
    swatch->start();
    tint(*swatch, palette_[i]);
    swatch->on(EventType::Click, chooseSwatch_);
    if (auto* c = swatch->behaviour<Swatch>()) c->index = std::int32_t(i);
  }
  if (auto mark = clip_.child(name::kChosenMark)) {
    mark->setX(kSwatchX0);
    mark->setY(kSwatchY);
  }
  if (auto holder = clip_.child(name::kRegions)) {
    // The regions are the holder's drawing, not controls of their own: the holder takes the
    // touch wherever it lands on them.
    holder->mouseChildren = false;
  }
  // The outline is no control: a touch on a line goes through it to the region or the paper
  // under it.
  if (auto outline = clip_.child(name::kOutline)) {
    outline->mouseEnabled = false;
    outline->mouseChildren = false;
  }
  clip_.on(EventType::PointerDown, drawingDown_);
  clip_.on(EventType::PointerUp, drawingUp_);
}

bool ColoringPage::onTheDrawing(const Event& e) const {
  auto holder = clip_.child(name::kRegions);
  return e.target == &clip_ || (holder && e.target == holder.get());
}

void ColoringPage::chooseSwatch(Event& e) {
  Clip* swatch = e.currentTarget ? e.currentTarget->asClip() : nullptr;
  const Swatch* c = swatch ? swatch->behaviour<Swatch>() : nullptr;
  if (!c || c->index < 0 || std::size_t(c->index) >= palette_.size()) return;
  currentColor_ = c->index;
  // The chosen swatch's halo, drawn under the palette, follows the choice.
  if (auto mark = clip_.child(name::kChosenMark)) {
    mark->setX(swatch->x());
    mark->setY(swatch->y());
  }
  services_.rt.trace().event("colour " + std::to_string(currentColor_) + ' ' +
                             hexColour(palette_[std::size_t(currentColor_)]));
}

void ColoringPage::paint(Point stage) {
  auto holder = clip_.child(name::kRegions);
  if (!holder) return;
  const std::uint32_t rgb = palette_[std::size_t(currentColor_)];
  // A copy: the regions stay put while they are tinted, but nothing here relies on it.
  const std::vector<std::shared_ptr<DisplayObject>> regions = holder->children();
  for (const auto& region : regions) {
    if (!region->hitTestPoint(stage, true)) continue;
    tint(*region, rgb);
    services_.rt.trace().event("tint " + pathOf(*region) + ' ' + hexColour(rgb));
  }
}

bool ColoringPage::onDrawing(Point stage) const {
  auto holder = clip_.child(name::kRegions);
  if (!holder) return false;
  for (const auto& region : holder->children()) {
    if (region->hitTestPoint(stage, true)) return true;
  }
  return false;
}

void ColoringPage::tint(DisplayObject& element, std::uint32_t rgb) {
  // Every pixel takes the colour and keeps its own alpha; a second tint replaces the first.
  element.setColor(ColorTransform::tint(rgb));
}

void bindColoringPage(Services& services, const char* className) {
  services.rt.bind(className, [&services](Clip& c) {
    c.setBehaviour(std::make_unique<ColoringPage>(services, c));
  });
}

}  // namespace rg
