// Two breaks in a row after each thing the ad network can do in the first: the second break always
// shows what is loaded or times out, and always ends, on the paid-edition page.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/app/real_app.h"

namespace rg {
namespace {

// Into a break from the more-apps page, and from its end (the paid page) back to the menu.
const std::string kBreak = "tap btn_moreappsikona\ntap btnback\nexpect screen 7\n";
const std::string kBack = "tap btnback\nexpect screen 1\n";
// A second break in which the loaded interstitial is shown, opened and closed.
const std::string kShownBreak =
    "ad ready\n" + kBreak + "wait 5\nexpect frame time 1\nad close\nexpect screen 6\n";

struct Case {
  const char* first;  // what the network did in the first break
  std::string script;
  int opened;  // interstitials reported opened over the whole run
};

TEST(BreakSequences, TheNextBreakEndsAfterEveryAdEvent) {
  const Case cases[] = {
      {"closed",
       "ad ready\n" + kBreak + "wait 5\nad close\nexpect screen 6\n" + kBack + kShownBreak, 2},
      {"failed before showing",
       kBreak + "wait 5\nad fail\nwait 1975\nexpect screen 6\n" + kBack + kShownBreak, 1},
      // The failure took the shown interstitial away; the time-out ended the break.
      {"failed after showing",
       "ad ready\n" + kBreak + "wait 5\nad fail\nwait 1975\nexpect screen 6\n" + kBack +
           kShownBreak,
       2},
      {"left, then closed",
       "ad ready\n" + kBreak + "wait 5\nad leave\nwait 5\nad close\nexpect screen 6\n" + kBack +
           kShownBreak,
       2},
      // The child left through the ad and the time-out ended the break while it still covers the
      // app: the paid page under it cannot be touched (its back button is the ad's to take); once
      // the ad is closed, the next break shows the one loaded meanwhile.
      {"left, then timed out",
       "ad ready\n" + kBreak + "wait 5\nad leave\nwait 1975\nexpect screen 6\ntap btnback\n" +
           "expect screen 6\nad close\n" + kBack + kShownBreak,
       2},
      {"timed out", kBreak + "wait 1975\nexpect screen 6\n" + kBack + kShownBreak, 1},
  };
  for (const Case& c : cases) {
    test::RealApp real;
    EXPECT_EQ(real.run(c.script), 0) << c.first << ": " << real.err.str();
    const std::string trace = real.trace.str();
    int opened = 0;
    for (std::size_t at = 0; (at = trace.find("status otwarte", at)) != std::string::npos; ++at) {
      ++opened;
    }
    EXPECT_EQ(opened, c.opened) << c.first;
    EXPECT_FALSE(real.app.ads().showing()) << c.first;
  }
}

}  // namespace
}  // namespace rg
