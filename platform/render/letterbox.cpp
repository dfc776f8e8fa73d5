#include "platform/render/letterbox.h"

#include "engine/canvas.h"
#include "platform/render/renderer.h"

namespace rg {

namespace {

void collect(const DisplayObject& o, const Affine& m, const ColorTransform& parent,
             const Rect& stage, std::vector<BackdropPart>& out) {
  if (o.isMask() || !!o.masked()) return;  // a masked element shows only part of itself
  ColorTransform mine = o.color();
  mine.am *= o.alpha();
  const ColorTransform c = parent.concat(mine);
  if (!(c.am > 0)) return;
  if (o.kind() == DisplayObject::Kind::Picture) {
    const Rect b = m.apply(o.ownBounds());
    // Within a unit of each edge: a drawing the stage's size, placed at its corner.
    if (!b.empty() && b.x0 <= stage.x0 + 1 && b.y0 <= stage.y0 + 1 && b.x1 >= stage.x1 - 1 &&
        b.y1 >= stage.y1 - 1) {
      out.push_back({&o, c});
    }
  }
  for (const auto& child : o.children()) collect(*child, m * child->localMatrix(), c, stage, out);
}

// A leaf drawn only here, for one margin: the backdrop's drawings reflected along the edge.
class MirroredBackdrop : public DisplayObject {
 public:
  MirroredBackdrop(std::vector<BackdropPart> parts, const Affine& mirror)
      : DisplayObject(Kind::Other, nullptr), parts_(std::move(parts)), mirror_(mirror) {}
  void draw(Canvas& canvas, const Affine& m, const ColorTransform&) const override {
    for (const BackdropPart& p : parts_) {
      p.drawing->draw(canvas, m * mirror_ * p.drawing->worldMatrix(), p.color);
    }
  }

 private:
  std::vector<BackdropPart> parts_;
  Affine mirror_;
};

}  // namespace

std::vector<BackdropPart> backdropOf(const DisplayObject& stage, double stageW, double stageH) {
  std::vector<BackdropPart> out;
  collect(stage, stage.worldMatrix(), ColorTransform{}, Rect{0, 0, stageW, stageH}, out);
  return out;
}

void fillMargins(Renderer& renderer, const DisplayObject& stage, const Letterbox& box, int outW,
                 int outH, std::uint32_t stageColor) {
  const auto margins = box.margins(outW, outH);
  if (margins.empty()) return;
  auto parts = backdropOf(stage, box.stageW, box.stageH);
  if (parts.empty()) return;
  SDL_Renderer* r = renderer.sdl();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Uint8(stageColor >> 16), Uint8(stageColor >> 8), Uint8(stageColor),
                         255);
  for (const auto& margin : margins) SDL_RenderFillRect(r, &margin.pixels);
  for (const auto& margin : margins) {
    auto view = std::make_shared<MirroredBackdrop>(parts, margin.mirror);
    renderer.draw(*view, box.stageToPixels(), margin.pixels);
  }
}

}  // namespace rg
