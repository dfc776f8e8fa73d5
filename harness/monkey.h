#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "harness/driver.h"
#include "harness/invariants.h"

namespace rg {

// The most the app held on each screen while a monkey played, and how often it was there.
struct MonkeyStats {
  std::uint64_t events = 0;
  std::uint64_t restarts = 0;
  std::array<std::uint64_t, kScreens + 1> visits{};  // events that ended on each screen
  std::array<LiveCounts, kScreens + 1> most{};       // the largest counts seen on each screen
};

// A child's hands: random events from a seed, the same events for the same seed and app. Each
// event is one of: a tap, a drag, a long press, a slide from one element to another or a burst
// of quick touches on one element (taps, or presses and releases in turn), on live
// elements (those with touch handlers, and sometimes any drawn one) or at random points on and
// off the stage; a pause; a trip to the background and back; an ad network event; rarely a
// hardware key, which exits the app, after which the run goes on in a new app (where the target
// can restart one; else the monkey presses no key). After each event the invariants are checked.
class Monkey {
 public:
  // Advances the app by N ticks as the driver does (stop signals end the run there); false when
  // the app exited.
  using Advance = std::function<bool(long ticks)>;

  Monkey(DriverTarget& target, std::uint64_t seed, Advance advance);

  // Plays `events` events. Returns "" when every invariant held, else what broke, after which
  // event: "event K (LINE): PROBLEM", LINE being the event's last step as a script line. With
  // the trace on, every step is traced as "monkey LINE", a script line that replays it.
  std::string run(std::uint64_t events);
  const MonkeyStats& stats() const { return stats_; }

 private:
  std::uint64_t next();
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  bool chance(unsigned percent) { return below(1000) < percent * 10; }
  bool permille(unsigned p) { return below(1000) < p; }

  Runtime& rt() const { return target_.rt; }
  void step(const std::string& line);
  bool wait(long ticks);
  Point randomPoint();
  std::shared_ptr<DisplayObject> pickElement();
  // Touch primitives: at a point through the hit test, or on an element by its path.
  void down(Point p);
  void move(Point p);
  void up(Point p);
  bool downOn(const std::shared_ptr<DisplayObject>& el, Point& at);
  bool upOn(const std::shared_ptr<DisplayObject>& el);
  // The point a touch by path goes to, as the driver aims it; false where the path names no
  // element or it is off the stage. Steps "VERB PATH".
  bool aimOn(const std::shared_ptr<DisplayObject>& el, const char* verb, Point& at);
  Point pointOn(const std::shared_ptr<DisplayObject>& el);
  // Several touches on one element within a few ticks; false when the app has exited.
  bool burst();
  // One event; false when the app has exited during it.
  bool play();

  DriverTarget& target_;
  std::uint64_t state_;
  Advance advance_;
  std::string last_;
  MonkeyStats stats_;
};

}  // namespace rg
