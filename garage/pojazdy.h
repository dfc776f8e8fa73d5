#pragma once

#include "engine/services.h"

namespace rg {

// The vehicle holder `calosc` (class `pojazdy`): frame N shows vehicle N as its child `samochod`.
// Entering a frame zooms the view onto that vehicle and, as the sign `s` fades, asks the guide
// for the vehicle's title line.
class Pojazdy : public Behaviour {
 public:
  Pojazdy(Services& services, Clip& clip);

  void tytul(int vehicle);  // tytul1, tytul2, tytul3

 private:
  void enter(int vehicle);

  Services& services_;
  Clip& clip_;
};

}  // namespace rg
