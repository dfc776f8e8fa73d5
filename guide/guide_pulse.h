#pragma once

#include "engine/services.h"

namespace rg {

// The attention pulse `puls` (class `pulsbazoa`) on the guide: from frame 2 it waits 2.88 s, then
// its glow flashes three times and the wait begins again, until `rest` stops it.
class GuidePulse : public Behaviour {
 public:
  static constexpr int kWait = 2;
  static constexpr int kFlash = 175;

  GuidePulse(Services& services, Clip& clip);
  // Frame 1, the glow hidden and every step of the flashing cancelled.
  void rest();

 private:
  void step(std::size_t i);
  void glowAlpha(double a);

  Services& services_;
  Clip& clip_;
};

}  // namespace rg
