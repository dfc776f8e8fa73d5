#pragma once

#include "engine/services.h"

namespace rg {

// The vehicle holder `calosc` (class `pojazdy`): frame N shows vehicle N as its child `samochod`.
// Entering a frame zooms the view onto that vehicle and, as the sign `s` fades, asks the guide
// for the vehicle's title line.
class VehicleHolder : public Behaviour {
 public:
  VehicleHolder(Services& services, Clip& clip);

  void askTitle(int vehicle);

 private:
  void enter(int vehicle);

  Services& services_;
  Clip& clip_;
};

}  // namespace rg
