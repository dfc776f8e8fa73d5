#include "harness/monkey.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "harness/reach.h"

namespace rg {

namespace {

bool touchable(const DisplayObject& el) {
  bool yes = false;
  el.forEachListener([&](EventType t, bool, const Handler&) {
    yes = yes || t == EventType::PointerDown || t == EventType::PointerUp || t == EventType::Click;
  });
  return yes;
}

// Coordinates with one decimal, so the traced line replays the very same point.
std::string coords(Point p) {
  std::ostringstream o;
  o << p.x << ' ' << p.y;
  return o.str();
}

double tenth(std::uint64_t r, double from, double to) {
  return from + double(r % std::uint64_t((to - from) * 10 + 1)) / 10;
}

}  // namespace

Monkey::Monkey(DriverTarget& target, std::uint64_t seed, Advance advance)
    : target_(target), state_(seed), advance_(std::move(advance)) {}

std::uint64_t Monkey::next() {
  // splitmix64: the same sequence on every platform, whatever the standard library.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

void Monkey::step(const std::string& line) {
  last_ = line;
  if (rt().trace().enabled()) rt().trace().event("monkey " + line);
}

bool Monkey::wait(long ticks) {
  if (ticks <= 0) return !target_.device.get().exited();
  step("wait " + std::to_string(ticks));
  return advance_(ticks);
}

Point Monkey::randomPoint() {
  // Mostly on the stage (2048 x 1536), some of it around its edges and off it.
  return {tenth(next(), -200, 2248), tenth(next(), -200, 1736)};
}

std::shared_ptr<DisplayObject> Monkey::pickElement() {
  Clip* stage = rt().root();
  if (!stage) return nullptr;
  const bool anyDrawn = chance(20);
  std::vector<DisplayObject*> found;
  std::vector<DisplayObject*> stack{stage};
  while (!stack.empty()) {
    DisplayObject* at = stack.back();
    stack.pop_back();
    if (at != stage && !at->isMask() && (anyDrawn || touchable(*at))) found.push_back(at);
    for (const auto& c : at->children()) stack.push_back(c.get());
  }
  return found.empty() ? nullptr : found[below(found.size())]->shared_from_this();
}

Point Monkey::pointOn(const std::shared_ptr<DisplayObject>& el) {
  const Rect b = el->visibleStageBounds();
  if (b.empty()) return randomPoint();
  // Anywhere on the element's visible part, to a tenth.
  return {std::round((b.x0 + (b.x1 - b.x0) * double(below(1001)) / 1000) * 10) / 10,
          std::round((b.y0 + (b.y1 - b.y0) * double(below(1001)) / 1000) * 10) / 10};
}

void Monkey::down(Point p) {
  step("down " + coords(p));
  rt().pointerDown(p);
}

void Monkey::move(Point p) {
  step("move " + coords(p));
  rt().pointerMove(p);
}

void Monkey::up(Point p) {
  step("up " + coords(p));
  rt().pointerUp(p);
}

// By path, as the driver's `down PATH`: the pointer at a point of the element's visible part that
// reaches it, as the driver aims, delivered through the hit test. Only elements that a path names,
// with a part on the stage.
bool Monkey::downOn(const std::shared_ptr<DisplayObject>& el, Point& at) {
  if (!aimOn(el, "down", at)) return false;
  rt().pointerDown(at);
  return true;
}

bool Monkey::upOn(const std::shared_ptr<DisplayObject>& el) {
  Point at;
  if (!aimOn(el, "up", at)) return false;
  rt().pointerUp(at);
  return true;
}

bool Monkey::aimOn(const std::shared_ptr<DisplayObject>& el, const char* verb, Point& at) {
  const std::string path = pathOf(el.get());
  if (path.find('?') != std::string::npos || rt().root()->find(path) != el) return false;
  const Aim aim = aimAt(rt(), *el);
  if (aim.kind == Aim::Kind::Miss) return false;
  at = aim.point;
  // A child's hands reach for anything, covered or not: what lies there takes a blocked touch,
  // traced as the driver does, so that the steps replay the same trace.
  step(std::string(verb) + " " + path);
  if (aim.kind == Aim::Kind::Blocked) rt().trace().event("blocked " + path + " by " + aim.by);
  return true;
}

bool Monkey::burst() {
  Device& device = target_.device;
  auto el = below(100) < 85 ? pickElement() : nullptr;
  const bool byPath = el && chance(50);
  const Point spot = el ? pointOn(el) : randomPoint();
  // Taps (down and up in one tick) or presses and releases in turn, as on a throttle; some
  // flurries land within a tick or two, as clicks do that arrive within one frame.
  const bool alternate = chance(40);
  const long gap = chance(30) ? 1 : 11;
  const long touches = 2 + long(below(29));
  for (long i = 0; i < touches; ++i) {
    Point at = spot;
    const bool onPath = byPath && downOn(el, at);
    if (!onPath) down(at);
    if (device.exited()) return false;
    if (alternate && !wait(1 + long(below(6)))) return false;
    if (!(onPath && upOn(el))) up(at);
    if (device.exited()) return false;
    if (!wait(long(below(std::uint64_t(gap) + 1)))) return false;
  }
  return true;
}

bool Monkey::play() {
  Device& device = target_.device;
  const std::uint64_t kind = below(1000);
  // A finger on something: an element by its path or by a point on it, or anywhere at all.
  auto press = [&](Point& at) {
    auto el = below(100) < 75 ? pickElement() : nullptr;
    if (el && chance(50) && downOn(el, at)) return;
    at = el ? pointOn(el) : randomPoint();
    down(at);
  };
  Point at;
  if (kind < 350) {  // a tap
    auto el = below(100) < 80 ? pickElement() : nullptr;
    if (el && chance(50) && downOn(el, at)) {
      if (!upOn(el)) up(at);
    } else {
      at = el ? pointOn(el) : randomPoint();
      down(at);
      up(at);
    }
  } else if (kind < 450) {  // a drag: the finger moves for a while, then lifts
    press(at);
    const long steps = 1 + long(below(40));
    const Point to = randomPoint();
    for (long i = 1; i <= steps; ++i) {
      if (!wait(1)) return false;
      const double k = double(i) / double(steps);
      move({std::round((at.x + (to.x - at.x) * k) * 10) / 10,
            std::round((at.y + (to.y - at.y) * k) * 10) / 10});
      if (device.exited()) return false;
    }
    up(to);
  } else if (kind < 500) {  // a long press
    press(at);
    if (!wait(30 + long(below(150)))) return false;
    up(at);
  } else if (kind < 530) {  // down on one thing, up on another
    press(at);
    if (!wait(long(below(10)))) return false;
    auto other = pickElement();
    if (!other || !upOn(other)) up(other ? pointOn(other) : randomPoint());
  } else if (kind < 590) {  // a burst: a fast child's quick touches on one element
    if (!burst()) return false;
  } else if (kind < 780) {  // the child looks
    return wait(1 + long(below(chance(20) ? 600 : 90)));
  } else if (kind < 820) {  // to the background and back
    step("deactivate");
    device.deactivate();
    if (!wait(long(below(300)))) return false;
    step("activate");
    device.activate();
  } else if (kind < 900) {  // the ad network, at any moment
    static const char* events[] = {"ready", "fail", "close", "leave"};
    const char* e = events[below(4)];
    step(std::string("ad ") + e);
    SimAdClient& ads = target_.ads;
    if (e[0] == 'r') ads.finishLoad();
    if (e[0] == 'f') ads.fail();
    if (e[0] == 'c') ads.close();
    if (e[0] == 'l') ads.leave();
  } else if (kind < 905 && target_.restart) {  // a hardware key: each one exits
    static const char* keys[] = {"back", "menu", "home"};
    const std::uint64_t k = below(3);
    step(std::string("key ") + keys[k]);
    device.key(k == 0 ? Key::Back : k == 1 ? Key::Menu : Key::Home);
  } else {  // a moment between touches
    return wait(long(below(8)));
  }
  if (device.exited()) return false;
  return wait(long(below(4)));
}

std::string Monkey::run(std::uint64_t events) {
  auto links = [this] { return target_.linksOpened ? target_.linksOpened() : 0; };
  std::uint64_t linksBefore = links();  // opened by the script before the monkey began
  for (std::uint64_t k = 1; k <= events; ++k) {
    if (target_.device.get().exited()) {
      if (!target_.restart) break;
      if (rt().trace().enabled()) rt().trace().event("monkey restart");
      target_.restart(target_);
      ++stats_.restarts;
      linksBefore = links();
    }
    const bool alive = play();
    ++stats_.events;
    if (!alive && target_.device.get().exited()) continue;
    LiveCounts counts;
    const std::string problem =
        checkInvariants(rt(), target_.device, target_.ads, counts, links() - linksBefore);
    if (!problem.empty()) {
      return "event " + std::to_string(k) + " (" + last_ + "): " + problem;
    }
    const Clip* stage = rt().root();
    const auto screen = std::size_t(stage ? stage->currentFrame() : 0);
    if (screen <= std::size_t(kScreens)) {
      ++stats_.visits[screen];
      LiveCounts& most = stats_.most[screen];
      most.elements = std::max(most.elements, counts.elements);
      most.tweens = std::max(most.tweens, counts.tweens);
      most.channels = std::max(most.channels, counts.channels);
      most.handlers = std::max(most.handlers, counts.handlers);
    }
  }
  // An exit on the last event does not end the script either: the next line meets a new app.
  if (target_.device.get().exited() && target_.restart) {
    if (rt().trace().enabled()) rt().trace().event("monkey restart");
    target_.restart(target_);
    ++stats_.restarts;
  }
  return {};
}

}  // namespace rg
