#include "coloring/coloring.h"

#include <memory>

#include "coloring/coloring_page.h"
#include "coloring/kolorowanki.h"
#include "coloring/my_picture.h"

namespace rg {

namespace {

// The three pages share one logic; each has its own drawing.
constexpr const char* kPageClasses[] = {"kolorowanka_ambulance", "kolorowanka_firetruck",
                                        "kolorowanka_helicopter"};

}  // namespace

void bindColoring(Services& services, StageAccess& stage) {
  bindKolorowanki(services, stage);
  for (const char* page : kPageClasses) bindColoringPage(services, page);
  services.rt.bind("Colours", [](Clip& c) { c.setBehaviour(std::make_unique<Colours>()); });
  bindMyPicture(services);
}

}  // namespace rg
