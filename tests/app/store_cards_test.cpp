// Each card of the more-apps page opens the app that its picture shows, through the gate.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/grown_up.h"
#include "tests/app/real_app.h"

namespace rg {
namespace {

// The first drawing in an element, depth first: what the card shows.
std::string drawingOf(const DisplayObject& d) {
  if (d.kind() == DisplayObject::Kind::Picture) return static_cast<const Picture&>(d).svg();
  for (const auto& c : d.children()) {
    if (auto s = drawingOf(*c); !s.empty()) return s;
  }
  return {};
}

TEST(StoreCards, EachCardOpensTheAppItsPictureShows) {
  test::RealApp real;
  Runtime& rt = real.rt();
  std::ostringstream& trace = real.trace;
  test::touchAt(rt, test::middleOf(*rt.root()->find("btn_moreappsikona")));
  ASSERT_EQ(rt.root()->currentFrame(), 5);

  // What a picture shows, and the word the app's package id carries for it.
  const std::pair<const char*, const char*> subjects[] = {
      {"digger", ".diggers"}, {"tractor", ".farm"}, {"train", ".trains"}, {"plane", ".planes"}};
  for (const char* button : {"btn01", "btn01a", "btn02", "btn03", "btn03a", "btn04"}) {
    auto card = rt.root()->find(std::string("moreapps.") + button);
    ASSERT_TRUE(card) << button;
    const std::string picture = drawingOf(*card);
    const char* expected = nullptr;
    for (const auto& [subject, id] : subjects) {
      if (picture.find(subject) != std::string::npos) expected = id;
    }
    ASSERT_TRUE(expected) << button << " shows " << picture;
    trace.str("");
    test::touchAt(rt, test::middleOf(*card));
    ASSERT_TRUE(test::passGate(rt)) << button;
    const std::string link = trace.str();
    EXPECT_NE(link.find("link "), std::string::npos) << button;
    EXPECT_NE(link.find(std::string(expected) + "\n"), std::string::npos)
        << button << " shows " << picture << " but opens " << link;
  }
}

}  // namespace
}  // namespace rg
