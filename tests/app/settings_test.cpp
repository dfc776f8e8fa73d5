#include "desktop/settings_file.h"

#include <gtest/gtest.h>

#include "desktop/options.h"

namespace rg {
namespace {

TEST(StoreLink, OnlyDetailsPagesWithAnIdAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.app", true},
      {"https://store.example.org/store/apps/details?id=org.example_1.app&hl=en", true},
      {"market://details?id=com.example.app", true},
      {"http://play.google.com/store/apps/details?id=com.example.app", false},  // not https
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://play.google.com/store/apps/details", false},  // no id
      {"https://play.google.com/store/apps/developer?id=Example", false},
      {"https://play.google.com/store/apps/details?id=com.example;rm -rf /", false},
      {"https://play.google.com/store/apps/details?id=com.ex%20ample", false},
      {"https://evil.example/x/store/apps/details?id=com.example", false},
      {"https://user@evil.example/store/apps/details?id=com.example", false},
      {"market://details?id=com.example.app&referrer=x", false},
      {"market://details?id=", false},
      {"https://play.google.com/store/apps/details?id=com.example\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(validStoreLink(c.url), c.ok) << c.url;
}

TEST(Settings, EveryKeyIsOptionalAndDefaultsAreSafe) {
  std::string error;
  auto s = parseSettings("{}", error);
  ASSERT_TRUE(s);
  for (const auto& l : s->appLinks) EXPECT_TRUE(validStoreLink(l)) << l;
  EXPECT_TRUE(validStoreLink(s->fullLink));
  EXPECT_EQ(s->network, Settings::Network::Fill);
}

TEST(Settings, ReadsEveryValue) {
  std::string error;
  auto s = parseSettings(R"({"ads": {"application": "app-7", "interstitial": "unit/9",
                                     "network": "offline", "fillDelay": 0.5},
                             "links": {"app2": "market://details?id=a.b", "full": "market://details?id=c.d"}})",
                         error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->adApplicationId, "app-7");
  EXPECT_EQ(s->adInterstitialId, "unit/9");
  EXPECT_EQ(s->network, Settings::Network::Offline);
  EXPECT_DOUBLE_EQ(s->fillDelay, 0.5);
  EXPECT_EQ(s->appLinks[1], "market://details?id=a.b");
  EXPECT_EQ(s->fullLink, "market://details?id=c.d");
}

TEST(Settings, AWrongFileNamesTheKeyInOneLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"{", "settings: not valid JSON"},
      {"[]", "settings: must be a JSON object"},
      {R"({"sound": 1})", "sound: unknown setting"},
      {R"({"ads": {"network": "maybe"}})", "ads.network: must be one of"},
      {R"({"ads": {"fillDelay": -1}})", "ads.fillDelay: must be a number"},
      {R"({"ads": {"application": ""}})", "ads.application: must be a non-empty string"},
      {R"({"ads": {"application": "a b"}})", "ads.application: must be letters"},
      {R"({"links": {"app5": "market://details?id=a"}})", "links.app5: unknown setting"},
      {R"({"links": {"full": "https://example.com/"}})",
       "links.full: must be an https: or market:"},
      {R"({"links": {"app1": 3}})", "links.app1: must be an https: or market:"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseSettings(c.text, error)) << c.text;
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, AcceptsBothWaysOfRunning) {
  std::string error;
  auto w =
      parseCommandLine({"--fullscreen", "--window", "1280x960", "--settings", "s.json"}, error);
  ASSERT_TRUE(w) << error;
  EXPECT_FALSE(w->headless);
  EXPECT_EQ(w->width, 1280);
  auto h = parseCommandLine(
      {"--headless", "--script", "-", "--trace", "--seed", "42", "--size", "640x480"}, error);
  ASSERT_TRUE(h) << error;
  EXPECT_EQ(h->script, "-");
  EXPECT_EQ(h->seed, 42u);
  EXPECT_EQ(h->height, 480);
}

TEST(CommandLine, AWrongCommandLineSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--headless"}, "--headless needs --script"},
      {{"--script"}, "--script needs a value"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--script", "-", "--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless", "--script", "-", "--seed", "-4"}, "--seed takes a whole number"},
      {{"--trace"}, "--script, --trace and --size go with --headless"},
      {{"--headless", "--script", "-", "--fullscreen"}, "have no meaning with --headless"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rg
