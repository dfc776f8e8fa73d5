#pragma once

#include <string>
#include <vector>

#include "engine/services.h"

namespace rg {

// A vehicle body (`police_dodge`, `colorado_full`, `Sterling_fire`), shown by the holder as its
// child `samochod`. Its hotspots are buttons over parts that do not move; each asks the guide to
// talk about its part, in every state of the garage, for the body's whole life.
class Body : public Behaviour {
 public:
  Body(Clip& clip, const std::string& className);

 private:
  void attach();

  Clip& clip_;
  struct Bound {
    std::vector<std::string> buttons;
    Handler handler;
  };
  std::vector<Bound> hotspots_;
};

}  // namespace rg
