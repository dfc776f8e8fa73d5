#include "garage/teasers.h"

namespace rg {

namespace {

constexpr int kTeaserFrames[] = {2, 100, 200, 300, 400, 500, 600};

}  // namespace

void bindTeasers(Clip& clip) {
  // A teaser passes in front of the vehicle and its buttons without taking their touches: they go
  // through it to what lies under it.
  clip.mouseEnabled = false;
  clip.mouseChildren = false;
  Clip* self = &clip;
  clip.setAction(1, [self] { self->stop(); });
  for (std::size_t i = 0; i < std::size(kTeaserFrames); ++i) {
    const int last =
        i + 1 < std::size(kTeaserFrames) ? kTeaserFrames[i + 1] - 1 : clip.totalFrames();
    if (last > kTeaserFrames[i]) clip.setAction(last, [self] { self->gotoAndStop(1); });
  }
}

}  // namespace rg
