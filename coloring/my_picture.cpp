/*
 * Gives a clip frame actions that send it from frame 1 to a random picture, where it stops.
 */
#include "coloring/my_picture.h"

#include <cmath>

#include "coloring/names.h"

namespace rg {

int randomRange(Random& random, int lo, int hi) {
  // With 2 and 4, a draw of 0.5 gives 2 + floor(1.5) = 3.
  return lo + int(std::floor(random.next() * double(hi - lo + 1)));
}

void bindMyPicture(Services& services) {
  services.rt.bind(names::coloring::kMyPicture, [&services](Clip& c) {
    Clip* self = &c;
    for (int f = 2; f <= c.totalFrames(); ++f) c.setAction(f, [self] { self->stop(); });
    c.setAction(1, [self, &services] {
      self->stop();
      self->gotoAndStop(randomRange(services.random, 2, 4));
    });
  });
}

}  // namespace rg
