// The render benchmark's coloring rows: each script, run by the scenario driver in the real
// app, opens its page and leaves every region painted.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "bench/coloring_cases.h"
#include "tests/app/real_app.h"

namespace rg::testing {
namespace {

TEST(ColoringCases, EachScriptPaintsEveryRegionOfItsPage) {
  std::set<std::string> pages;
  for (const auto& c : bench::kColoringCases) {
    SCOPED_TRACE(c.name);
    test::RealApp real;
    ASSERT_EQ(real.run(c.script), 0) << real.err.str();
    const std::ostringstream& trace = real.trace;
    auto page = real.rt().root()->find("kolorowanki.kolorowanka");
    ASSERT_TRUE(page);
    pages.insert(page->symbol()->name);
    auto holder = page->find("holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(int(holder->children().size()), c.regions);
    for (const auto& r : holder->children()) EXPECT_FALSE(r->color().identity()) << r->name;
    // each region once, by its own touch
    std::size_t tints = 0;
    for (std::size_t at = trace.str().find(" tint "); at != std::string::npos;
         at = trace.str().find(" tint ", at + 1)) {
      ++tints;
    }
    EXPECT_EQ(tints, std::size_t(c.regions));
  }
  EXPECT_EQ(pages.size(), 3u);
}

}  // namespace
}  // namespace rg::testing
