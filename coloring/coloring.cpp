#include "coloring/coloring.h"

#include <memory>

#include "coloring/coloring_book.h"
#include "coloring/coloring_page.h"
#include "coloring/my_picture.h"
#include "coloring/names.h"

namespace rg {

namespace name = names::coloring;

void bindColoring(Services& services, StageAccess& stage) {
  bindColoringBook(services, stage);
  // The three pages share one logic; each has its own drawing.
  for (const char* page : name::kPages) bindColoringPage(services, page);
  services.rt.bind(name::kSwatch, [](Clip& c) { c.setBehaviour(std::make_unique<Swatch>()); });
  bindMyPicture(services);
}

}  // namespace rg
