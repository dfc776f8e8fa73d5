#include "platform/render/letterbox.h"

#include "engine/canvas.h"
#include "engine/symbol.h"
#include "platform/render/renderer.h"

namespace rg {

namespace {

// Within a unit of each edge: a drawing the stage's size, placed at its corner.
bool coversStage(const DisplayObject& o, const Affine& toStage, const Rect& stage) {
  const Rect b = toStage.apply(o.ownBounds());
  return !b.empty() && b.x0 <= stage.x0 + 1 && b.y0 <= stage.y0 + 1 && b.x1 >= stage.x1 - 1 &&
         b.y1 >= stage.y1 - 1;
}

// `bleeding`: a holder's symbol bleeds, so everything it holds shows past the stage as drawn.
void collect(const DisplayObject& o, const Affine& m, const ColorTransform& parent,
             const Rect& stage, bool bleeding, std::vector<MarginPart>& out) {
  if (o.isMask() || !!o.masked()) return;  // a masked element shows only part of itself
  ColorTransform mine = o.color();
  mine.am *= o.alpha();
  const ColorTransform c = parent.concat(mine);
  if (!(c.am > 0)) return;
  const Symbol* symbol = o.symbol();
  bleeding = bleeding || (symbol && symbol->bleeds);
  const bool picture = o.kind() == DisplayObject::Kind::Picture;
  if (picture && symbol && !symbol->bleed.empty()) {
    // In its place: the pieces reach into the stage a little, under the stage's own edge, so
    // the margin's pixels along the edge are the bleed's alone.
    for (const Symbol& piece : symbol->bleed) out.push_back({&o, &piece, m, c, false});
  } else if (bleeding) {
    out.push_back({&o, nullptr, m, c, false});
  } else if (picture && coversStage(o, m, stage)) {
    // In its place too: where a margin's pixels straddle the stage's edge, the part of them on
    // the stage shows the drawing itself, and the mirror the part past it.
    out.push_back({&o, nullptr, m, c, false});
    out.push_back({&o, nullptr, m, c, true});
  }
  for (const auto& child : o.children()) {
    collect(*child, m * child->localMatrix(), c, stage, bleeding, out);
  }
}

}  // namespace

void MarginView::draw(Canvas& canvas, const Affine& m, const ColorTransform&) const {
  for (const MarginPart& p : parts_) {
    const Affine at = p.mirrored ? m * margin_.mirror * p.toStage : m * p.toStage;
    if (p.piece) {
      // A piece continues its drawing past one edge, and reaches into the stage a little: where a
      // margin's pixels straddle another edge, that reach would lie over this margin's piece.
      const Rect past = p.toStage.apply(p.piece->bounds).intersect(margin_.beyond);
      if (past.width() > 0 && past.height() > 0) canvas.drawing(*p.piece, at, p.color);
    } else {
      p.element->draw(canvas, at, p.color);
    }
  }
}

std::vector<MarginPart> marginParts(const DisplayObject& stage, double stageW, double stageH) {
  std::vector<MarginPart> out;
  collect(stage, stage.worldMatrix(), ColorTransform{}, Rect{0, 0, stageW, stageH}, false, out);
  return out;
}

void fillMargins(Renderer& renderer, const DisplayObject& stage, const Letterbox& box, int outW,
                 int outH, std::uint32_t stageColor) {
  const auto margins = box.margins(outW, outH);
  if (margins.empty()) return;
  const auto parts = marginParts(stage, box.stageW, box.stageH);
  if (parts.empty()) return;
  SDL_Renderer* r = renderer.sdl();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Uint8(stageColor >> 16), Uint8(stageColor >> 8), Uint8(stageColor),
                         255);
  for (const auto& margin : margins) SDL_RenderFillRect(r, &margin.pixels);
  for (const auto& margin : margins) {
    auto view = std::make_shared<MarginView>(parts, margin);
    renderer.draw(*view, box.stageToPixels(), margin.pixels);
  }
}

}  // namespace rg
