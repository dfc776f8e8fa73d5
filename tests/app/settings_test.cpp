/*
 * Checks how text from outside becomes validated values: store links, the JSON settings and the
 * command line. The parsers return something that tests false on failure and put the reason in
 * `error`, so the tests assert the result before they read through it. Settings links are held to
 * the same rule as validStoreLink, and the reason storeLinkProblem gives for a link reappears
 * inside the settings error. The tables of wrong input also check the form of the message: text
 * taken from the input must come out escaped, and for settings also shortened to one line.
 */
#include <gtest/gtest.h>

#include "desktop/options.h"
#include "desktop/settings_file.h"

namespace rg {
namespace {

TEST(StoreLink, OnlyTheStoresOwnDetailsPagesWithAPackageIdAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  };
  // Several refused links contain the store's host as text: in the path, before an @, or as the
  // start of a longer host. Searching for the host, or comparing a prefix without the slash after
  // it, would accept some of them. Percent escapes are judged by place: %3D passes in `referrer`,
  // %20 is refused in the id, and %zz is refused because it is not hexadecimal.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.example.app", true},
      {"market://details?id=com.example.app", true},
      // Parameters in any order, and well-formed ones besides the id.
      {"https://play.google.com/store/apps/details?hl=pl&id=com.example_1.app", true},
      {"https://play.google.com/store/apps/details?id=com.example.app&hl=en_GB&gl=DE", true},
      {"market://details?id=com.example.app&referrer=utm_source%3Dgarage", true},
      // Another host, however it is dressed up.
      {"https://evil.example.com/store/apps/details?id=com.example.app", false},
      {"https://play.google.com.evil.com/store/apps/details?id=com.example.app", false},
      {"https://evil.com/play.google.com/store/apps/details?id=com.example.app", false},
      {"https://user@play.google.com/store/apps/details?id=com.example.app", false},
      {"https://play.google.com@evil.com/store/apps/details?id=com.example.app", false},
      {"https://play.google.com:8443/store/apps/details?id=com.example.app", false},
      {"https://PLAY.google.com/store/apps/details?id=com.example.app", false},
      {"http://play.google.com/store/apps/details?id=com.example.app", false},  // not https
      // Another page of the store.
      {"https://play.google.com/store/apps/developer?id=Example", false},
      {"https://play.google.com/store/apps/details/../dev?id=com.example.app", false},
      {"market://search?q=com.example.app", false},
      {"market://details/?id=com.example.app", false},
      // Other schemes.
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      // The id: there, once, a package id.
      {"https://play.google.com/store/apps/details", false},
      {"https://play.google.com/store/apps/details?", false},
      {"https://play.google.com/store/apps/details?hl=en", false},
      {"market://details?id=", false},
      {"market://details?id=example", false},  // one part only
      {"market://details?id=com.1example", false},
      {"market://details?id=com..example", false},
      {"market://details?id=com.example.app&id=org.other.app", false},
      {"https://play.google.com/store/apps/details?id=com.example;rm -rf /", false},
      {"https://play.google.com/store/apps/details?id=com.ex%20ample", false},
      // Parameters that are not well formed.
      {"market://details?id=com.example.app&hl", false},
      {"market://details?id=com.example.app&&hl=en", false},
      {"market://details?id=com.example.app&hl=en&hl=de", false},
      {"market://details?id=com.example.app&x=%zz", false},
      {"market://details?id=com.example.app&x=a/b", false},
      {"market://details?id=com.example.app#frag", false},
      {"https://play.google.com/store/apps/details?id=com.example\n", false},
  };
  // The link is printed on failure, since one loop runs the whole table and the line number alone
  // would not tell which row failed.
  for (const auto& c : cases) EXPECT_EQ(validStoreLink(c.url), c.ok) << c.url;
}

TEST(StoreLink, SaysWhatIsWrong) {
  // The id here is well formed, so the host is the only thing left to complain about.
  EXPECT_EQ(storeLinkProblem("https://evil.example.com/store/apps/details?id=a.b"),
            "not the store's details page");
  EXPECT_EQ(storeLinkProblem("market://details?hl=en"), "no id parameter");
  // The message names the repeated parameter. A valid id earlier in the link does not make up for
  // the duplicate.
  EXPECT_EQ(storeLinkProblem("market://details?id=a.b&hl=1&hl=2"), "parameter 'hl' given twice");
}

TEST(Settings, EveryKeyIsOptionalAndDefaultsAreSafe) {
  std::string error;
  auto s = parseSettings("{}", error);
  ASSERT_TRUE(s);
  // The built-in links must pass the same check as links from a settings file, so a default that
  // the parser would refuse shows up here.
  for (const auto& l : s->appLinks) EXPECT_TRUE(validStoreLink(l)) << l;
  EXPECT_TRUE(validStoreLink(s->fullLink));
  EXPECT_EQ(s->network, Settings::Network::Fill);
}

TEST(Settings, ReadsEveryValue) {
  std::string error;
  // Only app2 and full are given under links, and the other keys may stay out.
  auto s = parseSettings(R"({"ads": {"application": "app-7", "interstitial": "unit/9",
                                     "network": "offline", "fillDelay": 0.5},
                             "links": {"app2": "market://details?id=a.b", "full": "market://details?id=c.d"}})",
                         error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->adApplicationId, "app-7");
  EXPECT_EQ(s->adInterstitialId, "unit/9");
  EXPECT_EQ(s->network, Settings::Network::Offline);
  EXPECT_DOUBLE_EQ(s->fillDelay, 0.5);
  // The keys count from 1 and the array from 0, so app2 lands at index 1.
  EXPECT_EQ(s->appLinks[1], "market://details?id=a.b");
  EXPECT_EQ(s->fullLink, "market://details?id=c.d");
}

TEST(Settings, AWrongFileNamesTheKeyInOneLine) {
  struct Case {
    // The text is a std::string because the last row is built at run time around a key of 1 MiB.
    std::string text;
    std::string says;
  };
  // Each `says` is the start of the expected message, so a row may leave out the tail. The number
  // rows go past the largest double, about 1.8e308: 5e308 exceeds it although its exponent looks
  // ordinary. In the last row a key of 1,048,576 letters must come back as its first 60 and three
  // dots.
  const Case cases[] = {
      {"{", "settings: not valid JSON (at byte 2)"},
      {"[]", "settings: must be a JSON object"},
      // Valid JSON syntax, but beyond what a double holds: the reader throws something else.
      {R"({"ads": {"fillDelay": 5e308}})", "settings: a number is too large to read"},
      {R"({"links": {"app1": -1e999}})", "settings: a number is too large to read"},
      {R"({"sound": 1})", "settings: unknown setting 'sound'"},
      {R"({"ads": {"network": "maybe"}})", "ads.network: must be one of"},
      {R"({"ads": {"network": 3}})", "ads.network: must be one of"},
      {R"({"ads": {"fillDelay": -1}})", "ads.fillDelay: must be a number"},
      {R"({"ads": {"application": ""}})", "ads.application: must be a non-empty string"},
      {R"({"ads": {"application": "a b"}})", "ads.application: must be at most 200 letters"},
      {R"({"links": {"app5": "market://details?id=a.b"}})",
       "settings: unknown setting 'links.app5'"},
      {R"({"links": {"full": "https://example.com/"}})",
       "links.full: must be https://play.google.com/store/apps/details?id=... or "
       "market://details?id=... (not the store's details page)"},
      {R"({"links": {"app1": 3}})", "links.app1: must be https://play.google.com/"},
      // A key given twice would silently lose one of its values.
      {R"({"links": {"app1": "market://details?id=a.b", "app1": "market://details?id=c.d"}})",
       "settings: 'links.app1' is given twice"},
      {R"({"ads": {}, "ads": {}})", "settings: 'ads' is given twice"},
      // A key from outside is quoted: no newline, escape sequence or megabyte reaches the terminal.
      {"{\"a\\nb\\u001b[31m\": 1}", "settings: unknown setting 'a\\x0ab\\x1b[31m'"},
      {"{\"" + std::string(1 << 20, 'k') + "\": 1}",
       "settings: unknown setting '" + std::string(60, 'k') + "...'"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Both the input and the error are cut before printing, so a failure on the 1 MiB row does not
    // flood the test log.
    EXPECT_FALSE(parseSettings(c.text, error)) << c.text.substr(0, 80);
    // rfind with position 0 can match only at the start, so this is a prefix test: 0 means the
    // message begins with `says`.
    EXPECT_EQ(error.rfind(c.says, 0), 0u) << error.substr(0, 200);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The limit holds for all rows, including the huge key, and so proves that the input is not
    // echoed in full.
    EXPECT_LT(error.size(), 300u);
  }
}

// Duplicates are counted within one object. The check for repeated keys must therefore start
// afresh for each nested object, or settings groups that share a key name would collide.
TEST(Settings, TheSameKeyInTwoObjectsIsNoDuplicate) {
  std::string error;
  EXPECT_TRUE(parseSettings(R"({"ads": {"network": "fail"}, "links": {}})", error)) << error;
}

TEST(Settings, AFileIsReadOnlyUpToItsLimit) {
  std::string error;
  // /dev/zero has no end and reports no useful size, so the 64 KiB limit has to be enforced while
  // reading. A loader that trusted the reported size would never finish here.
  EXPECT_FALSE(loadSettings("/dev/zero", error));
  EXPECT_EQ(error, "the settings file '/dev/zero' is larger than 64 KiB");
  // On Linux a folder can be opened for reading and fails only at the read, so it needs a message
  // of its own.
  EXPECT_FALSE(loadSettings("/", error));
  EXPECT_EQ(error, "the settings file '/' is a folder, not a file");
  EXPECT_FALSE(loadSettings("/no/such/file", error));
  EXPECT_EQ(error, "cannot read the settings file '/no/such/file': No such file or directory");
}

TEST(Settings, TheShippedExampleIsAccepted) {
  std::string error;
  auto s = loadSettings(RG_SOURCE_DIR "/docs/settings.example.json", error);
  ASSERT_TRUE(s) << error;
  // It sets every key, each to a value other than its default, so that each is seen to work.
  const Settings defaults;
  // Comparing with the defaults catches an example key that is accepted but not stored, because
  // the field would then still hold its default.
  EXPECT_NE(s->adApplicationId, defaults.adApplicationId);
  EXPECT_NE(s->adInterstitialId, defaults.adInterstitialId);
  EXPECT_NE(s->fillDelay, defaults.fillDelay);
  // The four entries are the links app1 to app4; the index is printed to tell which one kept its
  // default.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NE(s->appLinks[i], defaults.appLinks[i]) << i;
  EXPECT_NE(s->fullLink, defaults.fullLink);
}

TEST(CommandLine, AcceptsBothWaysOfRunning) {
  std::string error;
  // The value of an option is the argument after it, and options may come in any order.
  auto w =
      parseCommandLine({"--fullscreen", "--window", "1280x960", "--settings", "s.json"}, error);
  ASSERT_TRUE(w) << error;
  EXPECT_FALSE(w->headless);
  EXPECT_EQ(w->width, 1280);
  // A lone "-" is taken as the value of --script and not as another option. It stands for standard
  // input, which is why a later test refuses it for both script and settings.
  auto h = parseCommandLine(
      {"--headless", "--script", "-", "--trace", "--seed", "42", "--size", "640x480"}, error);
  ASSERT_TRUE(h) << error;
  EXPECT_EQ(h->script, "-");
  EXPECT_EQ(h->seed, 42u);
  EXPECT_EQ(h->height, 480);
  // A window may play a script in real time, and log its frames.
  auto s = parseCommandLine({"--window", "640x480", "--script", "tour.rgs", "--frame-log", "f.log"},
                            error);
  ASSERT_TRUE(s) << error;
  EXPECT_FALSE(s->headless);
  EXPECT_EQ(s->script, "tour.rgs");
  EXPECT_EQ(s->frameLog, "f.log");
}

TEST(CommandLine, HelpAndVersionAreNeverWrong) {
  std::string error;
  auto h = parseCommandLine({"--help"}, error);
  ASSERT_TRUE(h) << error;
  EXPECT_TRUE(h->help);
  // Without --version this line would be refused, as --headless alone needs a script. The request
  // for the version has to win over that check.
  auto v = parseCommandLine({"--headless", "--version"}, error);  // no script needed
  ASSERT_TRUE(v) << error;
  EXPECT_TRUE(v->version);
  EXPECT_NE(usage().find("--headless --script FILE|-"), std::string::npos);
}

TEST(CommandLine, AWrongCommandLineSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The seed 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds, so it
  // must be refused and not wrap to 0. The rows with spaces and signs matter because the standard
  // strtoull skips leading spaces and accepts a sign, even turning -4 into a huge value.
  const Case cases[] = {
      {{"--headless"}, "--headless needs --script"},
      {{"--script"}, "--script needs a value"},
      {{"--bogus"}, "unknown option '--bogus' (see rescue-garage --help)"},
      {{"--bo\x1b[2Jgus"}, "unknown option '--bo\\x1b[2Jgus'"},
      {{"--headless", "--script", "-", "--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless", "--script", "-", "--size", "9000x600"}, "--size takes WIDTHxHEIGHT"},
      {{"--headless", "--script", "-", "--seed", "-4"}, "--seed takes a whole number"},
      {{"--headless", "--script", "-", "--seed", "18446744073709551616"},
       "--seed takes a whole number"},
      // Every number is spelled one way: digits only, no spaces or signs anywhere.
      {{"--headless", "--script", "-", "--seed", " 4"}, "--seed takes a whole number"},
      {{"--headless", "--script", "-", "--seed", " -4"}, "--seed takes a whole number"},
      {{"--headless", "--script", "-", "--seed", "+4"}, "--seed takes a whole number"},
      {{"--window", " 800x600"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "800x 600"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "800x600 "}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "+800x600"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "800x6e2"}, "--window takes WIDTHxHEIGHT"},
      {{"--trace"}, "--trace and --size go with --headless"},
      {{"--size", "640x480"}, "--trace and --size go with --headless"},
      {{"--headless", "--script", "-", "--fullscreen"}, "have no meaning with --headless"},
      {{"--headless", "--script", "-", "--frame-log", "f.log"}, "have no meaning with --headless"},
      {{"--frame-log"}, "--frame-log needs a value"},
      {{"--headless", "--script", "-", "--settings", "-"}, "cannot both read standard input"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The last argument labels the failure, so every row needs at least one argument; back() on an
    // empty vector is undefined.
    EXPECT_FALSE(parseCommandLine(c.args, error)) << c.args.back();
    // Unlike the settings table, `says` may stand anywhere in the message.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // The raw escape byte must not survive in any message; the --bo row expects it spelled out as
    // \x1b.
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rg
