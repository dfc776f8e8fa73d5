// A child's hands: thousands of random touches, drags, long presses, keys, trips to the background
// and ad events over every screen, through the driver's `monkey`. After every event the app's
// invariants must hold; each invariant is shown to catch what it is for.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "desktop/headless_session.h"
#include "harness/invariants.h"
#include "platform/sound/headless_sound.h"

namespace rg {
namespace {

struct Outcome {
  int status;
  std::string out, err, trace;
};

struct Headless {
  HeadlessSound sound;
  Pictures pictures{RG_ASSETS_DIR};
  std::ostringstream traceOut, diagnostics;
  Trace trace{&traceOut};
  std::unique_ptr<HeadlessSession> session;

  Headless() {
    App::Options options;
    options.assetsDir = RG_ASSETS_DIR;
    session = std::make_unique<HeadlessSession>(options, sound, pictures, trace, diagnostics);
  }
  Outcome run(const std::string& script) {
    std::ostringstream out, err;
    const int status = runScript(script, session->target(), out, err);
    return {status, out.str(), err.str(), traceOut.str()};
  }
  std::string check() {
    LiveCounts counts;
    App& app = session->app();
    return checkInvariants(app.runtime(), app.device(), app.ads(), counts, app.links().opened());
  }
};

TEST(Monkey, RandomHandsKeepEveryInvariantOnEveryScreen) {
  std::string screens;
  for (const char* seed : {"1", "2", "3"}) {
    Headless h;
    EXPECT_EQ(h.diagnostics.str(), "");  // the shipped assets load without a problem
    const Outcome r = h.run(std::string("monkey 2500 ") + seed + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("monkey seed=" + std::string(seed) + " events=2500\n"), std::string::npos);
    EXPECT_NE(r.out.find("monkey done events=2500 "), std::string::npos) << r.out;
    // The exiting keys were pressed, and the run went on in new apps.
    EXPECT_GT(h.session->restarts(), 0);
    screens += r.out;
  }
  // The hands got around: every screen was reached.
  for (int s = 1; s <= kScreens; ++s) {
    EXPECT_NE(screens.find("monkey screen=" + std::to_string(s) + " "), std::string::npos)
        << "screen " << s;
  }
}

// A seed plays the same run again, and the traced steps are a script that replays it.
TEST(Monkey, ASeedReplaysTheSameRunAndItsStepsAreAScript) {
  Headless a, b;
  const Outcome first = a.run("monkey 400 99\n");
  const Outcome again = b.run("monkey 400 99\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, again.out);
  EXPECT_EQ(first.trace, again.trace);

  // Up to the first restart, the steps replay as a plain script with the same trace.
  std::istringstream lines(first.trace);
  std::string script, expected;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(" monkey restart") != std::string::npos) break;
    if (const auto at = line.find(" monkey "); at != std::string::npos) {
      script += line.substr(at + 8) + "\n";
    } else {
      expected += line + "\n";
    }
  }
  ASSERT_GT(script.size(), 100u);
  Headless replay;
  const Outcome r = replay.run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.trace.substr(0, expected.size()), expected);
}

// Each invariant fails when the fault it stands for is there.
TEST(Monkey, EachInvariantCatchesItsFault) {
  struct Case {
    const char* fault;
    std::function<void(App&, std::vector<std::shared_ptr<void>>&)> make;
    const char* says;
  };
  auto handlerMaker = [](int& n) { return Handler([&n](Event&) { ++n; }); };
  int touched = 0;
  const Case cases[] = {
      {"the main stage plays on", [](App& app, auto&) { app.runtime().root()->play(); },
       "the main stage plays on from screen 1"},
      {"two breaks run",
       [](App& app, auto&) {
         app.ads().on(EventType::AdClosed, Handler([](Event&) {}));
         app.ads().on(EventType::AdClosed, Handler([](Event&) { (void)0; }));
       },
       "2 advertisement breaks run at once"},
      {"a handler made twice",
       [&](App& app, auto&) {
         auto start = app.runtime().root()->find("btnstart");
         start->on(EventType::PointerDown, handlerMaker(touched));
         start->on(EventType::PointerDown, handlerMaker(touched));
       },
       "a handler is attached twice: btnstart, pointer down"},
      {"the clock halted in front", [](App& app, auto&) { app.device().setFrameRate(0); },
       "the frame clock is halted while the app is in front"},
      {"elements that are never freed",
       [](App& app, auto& held) {
         for (int i = 0; i < 1000; ++i) held.push_back(app.runtime().make("shell_star_yellow"));
       },
       "too many live elements on screen 1"},
      {"tweens that pile up",
       [](App& app, auto&) {
         // Every property of every element on the menu, for a long time.
         std::vector<std::shared_ptr<DisplayObject>> all{app.runtime().root()->children()};
         for (std::size_t i = 0; i < all.size(); ++i) {
           for (const auto& c : all[i]->children()) all.push_back(c);
         }
         for (const auto& el : all) {
           for (Prop p : {Prop::X, Prop::Y, Prop::Alpha, Prop::Rotation}) {
             TweenSpec t;
             t.duration = 100;
             t.set(p, 0);
             app.runtime().tweens().to(el, std::move(t));
           }
         }
       },
       "too many running tweens on screen 1"},
      {"a link opened", [](App& app, auto&) { app.links().open(app.settings().fullLink); },
       "1 link was opened: random touches left the app"},
      {"channels that never stop",
       [](App& app, auto&) {
         SoundSystem& s = app.runtime().sound();
         for (int i = 0; i < 30; ++i) s.play(s.load("sound/muzyka.mp3"), 999);
       },
       "too many playing channels on screen 1"},
  };
  for (const auto& c : cases) {
    Headless h;
    EXPECT_EQ(h.check(), "") << c.fault;  // a fresh app is sound
    std::vector<std::shared_ptr<void>> held;
    c.make(h.session->app(), held);
    const std::string problem = h.check();
    EXPECT_EQ(problem.rfind(c.says, 0), 0u) << c.fault << ": " << problem;
  }
}

// Random hands on an app where a touch opens a link at once (as a store button without the
// parental gate would): the monkey stops at the first link, and says which event opened it.
TEST(Monkey, RandomHandsThatOpenALinkAreCaught) {
  Headless h;
  App& app = h.session->app();
  app.runtime().root()->on(EventType::PointerDown,
                           Handler([&app](Event&) { app.links().open(app.settings().fullLink); }));
  const Outcome r = h.run("monkey 2000 5\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("monkey seed=5: event "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("): 1 link was opened: random touches left the app"), std::string::npos)
      << r.err;
  // A link the script opened before the monkey began is not the monkey's.
  Headless g;
  App& other = g.session->app();
  other.links().open(other.settings().fullLink);
  EXPECT_EQ(g.run("monkey 300 5\n").status, 0);
}

// A fast child's bursts: many touches on one element (one path, or one point) within a few ticks,
// both taps and presses released some ticks later, as on a throttle.
TEST(Monkey, BurstsTouchOneElementAgainAndAgainWithinAFewTicks) {
  Headless h;
  const Outcome r = h.run("monkey 1500 7\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.trace);
  std::string target;
  std::uint64_t lastDown = 0;
  int run = 0, longest = 0, heldRun = 0, longestHeld = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::uint64_t tick = 0;
    std::string monkey, verb;
    if (!(words >> tick >> monkey >> verb) || monkey != "monkey") continue;
    std::string rest;
    std::getline(words, rest);
    if (verb == "down") {
      const bool again = rest == target && tick - lastDown <= 12;
      run = again ? run + 1 : 1;
      if (!again) heldRun = 0;
      target = rest;
      lastDown = tick;
      longest = std::max(longest, run);
    } else if (verb == "up" && rest == target && run > 0) {
      if (tick > lastDown) longestHeld = std::max(longestHeld, ++heldRun);
    } else if (verb != "wait") {
      run = heldRun = 0;
      target.clear();
    }
  }
  EXPECT_GE(longest, 15) << "taps on one element, a few ticks apart";
  EXPECT_GE(longestHeld, 5) << "presses on one element released ticks later, again and again";
}

// One code attached by several owners is one handler each (the doors of one car listen on its
// body); the same owner attaching a second handler of that code is still the fault.
TEST(Monkey, HandlersOfOneCodeFromTwoOwnersAreNotTwice) {
  Headless h;
  App& app = h.session->app();
  auto start = app.runtime().root()->find("btnstart");
  ASSERT_TRUE(start);
  auto make = [](const std::shared_ptr<const void>& owner) {
    return Handler([](Event&) {}, owner);
  };
  auto door = std::make_shared<int>(1), lid = std::make_shared<int>(2);
  start->on(EventType::PointerDown, make(door));
  start->on(EventType::PointerDown, make(lid));
  EXPECT_EQ(h.check(), "");
  start->on(EventType::PointerDown, make(door));
  EXPECT_EQ(h.check().rfind("a handler is attached twice: btnstart, pointer down", 0), 0u);
}

}  // namespace
}  // namespace rg
