#include "garage/vehicle_holder.h"

#include "garage/guide_lines.h"
#include "garage/names.h"

namespace rg {

namespace name = names::garage;

namespace {

struct View {
  double scale;  // both axes
  double x, y;   // the holder's place in the garage
  const char* title;
};
constexpr View kViews[] = {
    {1.8, -770, -840, "RC_01"},  // police car
    {1.5, -300, -500, "LG_01"},  // lifeguard pickup
    {1, 256, 0, "HR_01"},        // fire engine
};
constexpr double kZoom = 2;
constexpr double kSignFade = 1.8;  // the title line follows when the sign has faded

}  // namespace

VehicleHolder::VehicleHolder(Services& services, Clip& clip) : services_(services), clip_(clip) {
  for (int v = 1; v <= int(std::size(kViews)); ++v) clip.setAction(v, [this, v] { enter(v); });
}

void VehicleHolder::enter(int vehicle) {
  clip_.stop();
  const View& view = kViews[vehicle - 1];
  auto& tweens = services_.rt.tweens();
  TweenSpec zoom;
  zoom.duration = kZoom;
  zoom.ease = Ease::SineInOut;
  zoom.set(Prop::ScaleX, view.scale)
      .set(Prop::ScaleY, view.scale)
      .set(Prop::X, view.x)
      .set(Prop::Y, view.y);
  tweens.to(clip_.shared_from_this(), std::move(zoom));
  // The title line comes as the sign has faded; decoded by then, its first moment is no longer
  // the drive-in's longest tick.
  services_.rt.sound().prefetch(guideLineSound(view.title));
  if (auto s = Services::el(&clip_, name::kSign)) {
    TweenSpec fade;
    fade.duration = kSignFade;
    fade.set(Prop::Alpha, 0);
    fade.guard = clip_.guard();
    fade.onComplete = [this, vehicle] { askTitle(vehicle); };
    tweens.to(s, std::move(fade));
  }
}

void VehicleHolder::askTitle(int vehicle) {
  if (vehicle < 1 || vehicle > int(std::size(kViews))) return;
  askGuide(clip_, kViews[vehicle - 1].title);
}

}  // namespace rg
