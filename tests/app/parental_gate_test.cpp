// The parental gate: a grown-up passes it by touching the screen, random touches all but never
// do, and what it asks for and where its keys lie come from the app's random source.
#include "app/parental_gate.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/app/grown_up.h"
#include "tests/app/real_app.h"

namespace rg::test {
namespace {

ParentalGate& gateOf(RealApp& real) {
  Clip* gate = real.rt().root()->find("gate")->asClip();
  return *gate->behaviour<ParentalGate>();
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ParentalGate, AGrownUpOpensEveryLinkByTouchingTheScreen) {
  struct Case {
    const char* way;  // the menu's way to the page
    const char* button;
    const char* link;
  };
  const std::string store = "link https://play.google.com/store/apps/details?id=com.rescuegarage.";
  const Case cases[] = {
      {"btn_moreappsikona", "moreapps.btn01", "diggers"},
      {"btn_moreappsikona", "moreapps.btn01a", "diggers"},
      {"btn_moreappsikona", "moreapps.btn02", "farm"},
      {"btn_moreappsikona", "moreapps.btn03", "trains"},
      {"btn_moreappsikona", "moreapps.btn03a", "trains"},
      {"btn_moreappsikona", "moreapps.btn04", "planes"},
      {"fullvesrionbutton", "fullversion.btn01", "full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    RealApp real;
    Runtime& rt = real.rt();
    touchAt(rt, middleOf(*rt.root()->find(c.way)));
    const int page = rt.root()->currentFrame();
    ASSERT_TRUE(page == 5 || page == 6);

    real.trace.str("");
    touchAt(rt, middleOf(*rt.root()->find(c.button)));
    ASSERT_TRUE(gateOf(real).shown());
    // The press alone opens nothing, however long the gate waits.
    ASSERT_EQ(real.run("wait 600\n"), 0);
    EXPECT_EQ(real.trace.str().rfind("0 gate shown\n", 0), 0u) << real.trace.str();
    EXPECT_EQ(count(real.trace.str(), " link "), 0);

    ASSERT_TRUE(passGate(rt));
    const std::string after = real.trace.str();
    EXPECT_NE(after.find("600 gate passed\n600 " + store + c.link + "\n"), std::string::npos)
        << after;
    EXPECT_EQ(count(after, " link "), 1) << after;
    EXPECT_FALSE(gateOf(real).shown());
    EXPECT_EQ(rt.root()->currentFrame(), page);
  }
}

// Touches at points spread evenly over the screen, each on a gate waiting for its first number:
// the share that taps the right key, against the share that ends the gate (a wrong key, the
// dimmed screen around the card). Touches on the card between the keys change nothing. The gate
// is passed by random touches only when five in a row take the right key: (right / (right +
// ends)) ^ 4.
TEST(ParentalGate, RandomTouchesAllButNeverPassIt) {
  RealApp real;
  Runtime& rt = real.rt();
  touchAt(rt, middleOf(*rt.root()->find("btn_moreappsikona")));
  ParentalGate& gate = gateOf(real);
  long right = 0, ends = 0, nothing = 0;
  constexpr double kStep = 8;
  for (double y = kStep / 2; y < rt.stageHeight(); y += kStep) {
    for (double x = kStep / 2; x < rt.stageWidth(); x += kStep) {
      if (!gate.shown()) gate.ask([] { ADD_FAILURE() << "a random touch opened the link"; });
      const int first = gateCode(rt)[0];
      const auto key = rt.root()->find("gate.keys.key" + std::to_string(first));
      touchAt(rt, {x, y});
      if (!gate.shown()) {
        ++ends;
      } else if (key->asClip()->currentFrame() == 2) {
        ++right;
        touchAt(rt, {4, 4});  // the dimmed corner closes it; the next touch meets a new gate
      } else {
        ++nothing;
      }
    }
  }
  const double p = double(right) / double(right + ends);
  const double gateOdds = std::pow(p, ParentalGate::kCodeLength);
  std::printf(
      "random touch on the gate: right key %ld, ends it %ld, nothing %ld of %ld: "
      "p = %.5f, five in a row %.3g\n",
      right, ends, nothing, right + ends + nothing, p, gateOdds);
  EXPECT_EQ(rt.root()->currentFrame(), 5);  // no touch went through to the page
  // A key is a small part of the screen: five in a row stay far below one in a hundred million.
  EXPECT_LT(p, 0.02);
  EXPECT_LT(gateOdds, 1e-8);
}

TEST(ParentalGate, WhatItAsksAndWhereItsKeysLieAreDrawnAtEveryOpening) {
  RealApp real;
  Runtime& rt = real.rt();
  touchAt(rt, middleOf(*rt.root()->find("btn_moreappsikona")));
  ParentalGate& gate = gateOf(real);
  std::array<std::set<int>, ParentalGate::kCodeLength> numbersAt;
  std::array<std::set<std::pair<double, double>>, ParentalGate::kKeys> cellsOf;
  std::vector<std::vector<int>> codes;
  for (int opening = 0; opening < 300; ++opening) {
    gate.ask([] {});
    ASSERT_TRUE(gate.shown());
    const std::vector<int> code = gateCode(rt);
    codes.push_back(code);
    // Five different numbers, each a key's.
    EXPECT_EQ(std::set<int>(code.begin(), code.end()).size(), code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
      EXPECT_TRUE(code[i] >= 1 && code[i] <= 9);
      numbersAt[i].insert(code[i]);
    }
    std::set<std::pair<double, double>> cells;
    for (int d = 1; d <= ParentalGate::kKeys; ++d) {
      const auto key = rt.root()->find("gate.keys.key" + std::to_string(d));
      cells.insert({key->x(), key->y()});
      cellsOf[std::size_t(d - 1)].insert({key->x(), key->y()});
    }
    EXPECT_EQ(cells.size(), 9u);  // one key a cell
    touchAt(rt, {4, 4});
    ASSERT_FALSE(gate.shown());
  }
  // Every number is asked for in every place, and every key has stood in every cell.
  for (const auto& n : numbersAt) EXPECT_EQ(n.size(), 9u);
  for (const auto& c : cellsOf) EXPECT_EQ(c.size(), 9u);

  // The same seed asks the same again.
  RealApp again;
  touchAt(again.rt(), middleOf(*again.rt().root()->find("btn_moreappsikona")));
  for (std::size_t k = 0; k < 5; ++k) {
    gateOf(again).ask([] {});
    EXPECT_EQ(gateCode(again.rt()), codes[k]);
    touchAt(again.rt(), {4, 4});
  }
}

}  // namespace
}  // namespace rg::test
