// Opening a store link on the desktop: a link that nothing opened is said, in one line.
#include "desktop/link_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/device.h"

namespace rg {
namespace {

// A stand-in for the system's opener that ends with `status`.
std::string opener(int status) {
  // The name is built from the process id and the status alone, so a second call with the same
  // status rewrites the same file and returns the same path.
  const auto path = std::filesystem::temp_directory_path() /
                    ("rg-opener-" + std::to_string(::getpid()) + "-" + std::to_string(status));
  // The noise on stderr must not turn up in the messages compared below, which are matched whole.
  std::ofstream(path) << "#!/bin/sh\necho noise >&2\nexit " << status << "\n";
  ::chmod(path.c_str(), 0755);
  return path.string();
}

// Polls until the opener has ended, then returns what was reported. After 500 rounds of 10 ms,
// about 5 s, it gives up, so a stuck opener fails the test instead of hanging it.
std::string finish(LinkLauncher& l, std::ostringstream& out) {
  for (int i = 0; i < 500 && l.busy(); ++i) {
    l.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(l.busy());
  return out.str();
}

TEST(LinkLauncher, SaysWhenNoOpenerExists) {
  std::ostringstream out;
  LinkLauncher l(out, "rg-no-such-opener");
  std::string error;
  // A program that cannot be started is known at once, through the return value and `error`, with
  // no polling.
  EXPECT_FALSE(l.open("market://details?id=a.b", error));
  EXPECT_EQ(error, "no program to open links with (rg-no-such-opener: No such file or directory)");
}

TEST(LinkLauncher, SaysWhenTheOpenerFailsAndOnlyThen) {
  const std::string url = "market://details?id=a.b";
  for (int status : {0, 3}) {
    std::ostringstream out;
    LinkLauncher l(out, opener(status));
    std::string error;
    // Opening succeeds even for the script that exits with 3: its status is learnt only later,
    // while `finish` polls, and goes to `out`.
    ASSERT_TRUE(l.open(url, error)) << error;
    const std::string said = finish(l, out);
    if (status == 0) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(said, "rescue-garage: could not open the link " + url + ": " + opener(3) +
                          " ended with status 3\n");
    }
    std::filesystem::remove(opener(status));
  }
}

TEST(Links, ALinkThatCouldNotBeOpenedIsSaidInOneLine) {
  std::ostringstream trace, diagnostics;
  Trace tr(&trace);
  Links links(
      tr,
      [](const std::string&, std::string& error) {
        error = "no program to open links with";
        return false;
      },
      &diagnostics);
  links.open("market://details?id=a.b");
  // The link is traced even though the opener refused it; the refusal's reason goes to the
  // diagnostics alone.
  EXPECT_EQ(trace.str(), "0 link market://details?id=a.b\n");
  EXPECT_EQ(diagnostics.str(),
            "rescue-garage: could not open the link market://details?id=a.b: no program to open "
            "links with\n");
}

}  // namespace
}  // namespace rg
