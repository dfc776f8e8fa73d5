/*
 * Plays a text script of touches, keys, waits, ad events and expectations against a running app.
 * runScript splits the text and has Run::check refuse a badly shaped line before any command
 * reaches the app; Run::exec then carries the lines out in order. exec mostly reads numbers
 * without testing the result, because check has already accepted the same words, so a command's
 * form must be changed in both places. What can only be found out while running, such as a missing
 * element or a failed expectation, is thrown as ScriptError, and runScript turns it into a message
 * and an exit status.
 */
#include "platform/driver.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/particle_renderer.h"

namespace rg {

namespace {

struct Line {
  // Counts from 1 and includes blank and comment lines, so that messages point at the right line
  // of the text.
  int number = 0;
  std::vector<std::string> words;
};

// Thrown to end the script. The status becomes runScript's result: 1 for a failed expectation, 2
// for a line that cannot be carried out.
struct ScriptError {
  int status;
  std::string message;
};

std::vector<std::string> split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool parseNumber(const std::string& s, double& out) {
  // strtod would stop at once on an empty string, and the end test below would then accept it as
  // 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up, so "12px" is refused; "nan" and "1e999" fail as not finite.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

// Reads a count of ticks, or seconds with an "s" at 60 ticks each: "10" is 10 and "1.5s" is 90.
// Seconds round to the nearest tick, but a plain "1.5" is refused, as are negative values.
bool parseTicks(const std::string& s, long& out) {
  double v = 0;
  if (!s.empty() && s.back() == 's') {
    if (!parseNumber(s.substr(0, s.size() - 1), v) || v < 0) return false;
    out = std::lround(v * 60);
    return true;
  }
  if (!parseNumber(s, v) || v < 0 || v != std::floor(v)) return false;
  out = long(v);
  return true;
}

std::string num(double v) {
  // Without this a tiny negative such as -1e-9 would print as -0.
  if (std::abs(v) < 5e-7) v = 0;
  std::ostringstream o;
  o << std::fixed << std::setprecision(3) << v;
  std::string s = o.str();
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The zeros before the point are never reached: 100.000 becomes "100." and then "100", while
  // 1.500 ends as "1.5".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Holds only references, so the target and the stream must outlive it.
class Run {
 public:
  Run(DriverTarget& t, std::ostream& out) : t_(t), out_(out) {}

  // Checks a line's shape before anything runs.
  static std::string check(const Line& l) {
    const auto& w = l.words;
    // The caller skips lines without words, so there is a first one here.
    const std::string& c = w[0];
    const std::size_t n = w.size();
    double d = 0;
    long ticks = 0;
    auto isPoint = [&](std::size_t from) {
      return n == from + 2 && parseNumber(w[from], d) && parseNumber(w[from + 1], d);
    };
    if (c == "wait") {
      if (n != 2 || !parseTicks(w[1], ticks))
        return "wait takes a number of ticks or seconds (wait 10, wait 1.5s)";
    } else if (c == "down" || c == "up" || c == "tap" || c == "move") {
      // The number of words tells the forms apart: "tap a.b" has two, "tap 10 20" three. move has
      // no PATH form.
      if (!(n == 2 && c != "move") && !isPoint(1)) return c + " takes PATH or X Y";
    } else if (c == "drag") {
      if (n != 4 && n != 5) return "drag takes PATH X Y [N]";
      if (!parseNumber(w[2], d) || !parseNumber(w[3], d)) return "drag: bad number";
      // exec divides by N, so 0 must not get through.
      if (n == 5 && (!parseTicks(w[4], ticks) || ticks < 1))
        return "drag: N must be a whole number from 1";
    } else if (c == "key") {
      if (n != 2 || (w[1] != "back" && w[1] != "menu" && w[1] != "home"))
        return "key takes back, menu or home";
    } else if (c == "deactivate" || c == "activate" || c == "channels") {
      if (n != 1) return c + " takes nothing";
    } else if (c == "ad") {
      if (n != 2 || (w[1] != "ready" && w[1] != "fail" && w[1] != "close" && w[1] != "leave")) {
        return "ad takes ready, fail, close or leave";
      }
    } else if (c == "print") {
      if (n != 2) return "print takes PATH";
    } else if (c == "hit") {
      if (!isPoint(1)) return "hit takes X Y";
    } else if (c == "goto") {
      if (n != 3) return "goto takes PATH and a frame or label";
    } else if (c == "screenshot") {
      if (n != 2) return "screenshot takes FILE";
    } else if (c == "expect") {
      if (n < 2) return "expect takes screen, frame, playing, silent or prop";
      const std::string& k = w[1];
      if (k == "screen") {
        if (n != 3 || !parseTicks(w[2], ticks)) return "expect screen takes a frame number";
      } else if (k == "frame") {
        if (n != 4 || !parseTicks(w[3], ticks)) return "expect frame takes PATH and a frame number";
      } else if (k == "playing" || k == "silent") {
        if (n != 3) return "expect " + k + " takes a sound path";
      } else if (k == "prop") {
        if (n != 5 && n != 6) return "expect prop takes PATH NAME VALUE [TOL]";
        // Run::expect treats a name it does not test for as alpha, so a name added here needs its
        // own case there.
        static const char* names[] = {"x", "y", "scaleX", "scaleY", "rotation", "alpha"};
        bool known = false;
        for (const char* nm : names) known = known || w[3] == nm;
        if (!known) return "expect prop: unknown property '" + w[3] + "'";
        // No difference could meet a negative tolerance.
        if (!parseNumber(w[4], d) || (n == 6 && (!parseNumber(w[5], d) || d < 0))) {
          return "expect prop: bad number";
        }
      } else {
        return "unknown expectation '" + k + "'";
      }
    } else {
      return "unknown command '" + c + "'";
    }
    return {};
  }

  // Runs one line; returns false when the app has exited.
  bool exec(const Line& l) {
    const auto& w = l.words;
    const std::string& c = w[0];
    if (c == "wait") {
      long ticks = 0;
      parseTicks(w[1], ticks);
      return advance(ticks);
    }
    if (c == "down" || c == "up" || c == "tap" || c == "move") {
      // A point goes to the runtime as given, even off the stage; only the PATH form is tested by
      // touchable.
      if (w.size() == 3) {
        double x = 0, y = 0;
        parseNumber(w[1], x);
        parseNumber(w[2], y);
        const Point p{x, y};
        // A tap is a press and a release with no tick between them.
        if (c == "down" || c == "tap") t_.rt.pointerDown(p);
        if (c == "move") t_.rt.pointerMove(p);
        if (c == "up" || c == "tap") t_.rt.pointerUp(p);
        return !t_.device.exited();
      }
      auto el = element(w[1]);
      Point p;
      // A miss is reported but is no error: the script goes on with the next line.
      if (!touchable(*el, w[1], p)) return true;
      if (c == "down" || c == "tap") t_.rt.pointerDownOn(*el, p);
      if (c == "up" || c == "tap") t_.rt.pointerUpOn(*el, p);
      return !t_.device.exited();
    }
    if (c == "drag") {
      auto el = element(w[1]);
      double x = 0, y = 0;
      parseNumber(w[2], x);
      parseNumber(w[3], y);
      long steps = 20;
      if (w.size() == 5) parseTicks(w[4], steps);
      Point from;
      if (!touchable(*el, w[1], from)) return true;
      t_.rt.pointerDownOn(*el, from);
      for (long i = 1; i <= steps; ++i) {
        // Each move waits one tick first, so N moves take N ticks. If the app exits on the way, no
        // release is sent.
        if (!advance(1)) return false;
        // From x 100 to 200 with N 4, the pointer moves to 125, 150, 175 and 200.
        const double k = double(i) / double(steps);
        t_.rt.pointerMove({from.x + (x - from.x) * k, from.y + (y - from.y) * k});
        if (t_.device.exited()) return false;
      }
      t_.rt.pointerUp({x, y});
      return !t_.device.exited();
    }
    if (c == "key") {
      t_.device.key(w[1] == "back" ? Key::Back : w[1] == "menu" ? Key::Menu : Key::Home);
      return !t_.device.exited();
    }
    // The commands from here on do not return by themselves; they share the exit test at the end.
    if (c == "deactivate") t_.device.deactivate();
    if (c == "activate") t_.device.activate();
    if (c == "ad") {
      if (w[1] == "ready") t_.ads.finishLoad();
      if (w[1] == "fail") t_.ads.fail();
      if (w[1] == "close") t_.ads.close();
      if (w[1] == "leave") t_.ads.leave();
    }
    if (c == "print") printElement(w[1], *element(w[1]));
    if (c == "goto") {
      // What the app's own parts do to ask the guide for a line: the clip goes there and plays.
      Clip* clip = element(w[1])->asClip();
      if (!clip) throw ScriptError{2, w[1] + " is not a clip"};
      double frame = 0;
      // A word that reads as a number is a frame, so a label spelled "12" cannot be reached this
      // way.
      if (parseNumber(w[2], frame)) {
        // Frames run from 1 to the clip's total; 0 or 2.5 ends the script.
        if (frame != std::floor(frame) || frame < 1 || frame > clip->totalFrames())
          throw ScriptError{2, "no frame " + w[2]};
        clip->gotoAndPlay(int(frame));
      } else {
        if (!clip->symbol() || !clip->symbol()->frameOf(w[2]))
          throw ScriptError{2, "no label " + w[2]};
        clip->gotoAndPlay(w[2]);
      }
    }
    if (c == "hit") {
      double x = 0, y = 0;
      parseNumber(w[1], x);
      parseNumber(w[2], y);
      out_ << "hit " << w[1] << ' ' << w[2] << ' ' << pathOf(t_.rt.targetAt({x, y})) << '\n';
    }
    if (c == "channels") {
      for (const auto& ch : t_.rt.sound().playing()) {
        out_ << "ch=" << ch->id() << ' ' << ch->path() << " volume=" << num(ch->volume()) << '\n';
      }
    }
    if (c == "screenshot") {
      std::string error;
      const std::filesystem::path file(w[1]);
      // A bare file name has no parent path and skips this test.
      if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path())) {
        throw ScriptError{2, "no folder " + file.parent_path().string() + " for the screenshot"};
      }
      // A target without a screenshot function leaves the error empty, which is reported as "no
      // renderer".
      if (!t_.screenshot || !t_.screenshot(w[1], error)) {
        throw ScriptError{2, "screenshot failed: " + (error.empty() ? "no renderer" : error)};
      }
    }
    if (c == "expect") expect(w);
    return !t_.device.exited();
  }

 private:
  // Exit is tested before each tick, so the app is not ticked after it has exited. With 0 ticks
  // this only reports whether the app still runs.
  bool advance(long ticks) {
    for (long i = 0; i < ticks; ++i) {
      if (t_.device.exited()) return false;
      t_.tick();
    }
    return !t_.device.exited();
  }

  // Does not return null: a missing root or element ends the script with status 2. Holding the
  // result keeps the element alive even if a handler removes it from the scene.
  std::shared_ptr<DisplayObject> element(const std::string& path) {
    auto el = t_.rt.root() ? t_.rt.root()->find(path) : nullptr;
    if (!el) throw ScriptError{2, "no element at " + path};
    return el;
  }

  bool touchable(DisplayObject& el, const std::string& path, Point& p) {
    const Rect b = el.stageBounds();
    // An element with empty bounds is touched at its own origin, placed on the stage.
    p = b.empty() ? el.worldMatrix().apply(Point{0, 0}) : b.centre();
    if (p.x < 0 || p.y < 0 || p.x > t_.rt.stageWidth() || p.y > t_.rt.stageHeight()) {
      t_.rt.trace().event("miss " + path);
      // With the trace on, its event alone records the miss.
      if (!t_.rt.trace().enabled()) out_ << t_.rt.now() << " miss " << path << '\n';
      return false;
    }
    return true;
  }

  // The dotted path of an element from the stage, "-" for the stage itself.
  std::string pathOf(const DisplayObject* el) const {
    std::string path;
    // Stops at the object without a parent and leaves its name out: a wheel in a car on the stage
    // gives "car.wheel". A null element gives "-" as well.
    for (; el && el->parent(); el = el->parent()) {
      const std::string name = el->name.empty() ? "?" : el->name;
      path = path.empty() ? name : name + "." + path;
    }
    return path.empty() ? "-" : path;
  }

  void printElement(const std::string& path, DisplayObject& el) {
    // Null for an element that is not a clip, which then prints as frame 1, without a label and
    // not playing.
    Clip* c = el.asClip();
    const Rect b = el.visibleStageBounds();  // through a mask: the part inside it
    const std::string label = c && !c->currentLabel().empty() ? c->currentLabel() : "-";
    out_ << path << " frame=" << (c ? c->currentFrame() : 1) << " label=" << label
         << " playing=" << (c && c->isPlaying() ? 1 : 0) << " x=" << num(el.x) << " y=" << num(el.y)
         << " scaleX=" << num(el.scaleX) << " scaleY=" << num(el.scaleY)
         << " rotation=" << num(el.rotation) << " alpha=" << num(el.alpha) << " bounds="
         << (b.empty() ? "0,0,0,0"
                       : num(b.x0) + "," + num(b.y0) + "," + num(b.x1) + "," + num(b.y1));
    if (auto n = particlesAlive(el)) out_ << " particles=" << *n;
    out_ << '\n';
  }

  void expect(const std::vector<std::string>& w) {
    const std::string& k = w[1];
    if (k == "screen") {
      long want = 0;
      parseTicks(w[2], want);
      // Without a root the screen counts as frame 0.
      const int have = t_.rt.root() ? t_.rt.root()->currentFrame() : 0;
      if (have != want) fail("screen " + w[2], "screen " + std::to_string(have));
    } else if (k == "frame") {
      auto el = element(w[2]);
      long want = 0;
      parseTicks(w[3], want);
      // An element that is not a clip counts as frame 1, as print shows it.
      const int have = el->asClip() ? el->asClip()->currentFrame() : 1;
      if (have != want) fail(w[2] + " frame " + w[3], "frame " + std::to_string(have));
    } else if (k == "playing" || k == "silent") {
      const bool on = t_.rt.sound().isPlaying(w[2]);
      if (k == "playing" && !on) fail(w[2] + " playing", "silent");
      if (k == "silent" && on) fail(w[2] + " silent", "playing");
    } else if (k == "prop") {
      auto el = element(w[2]);
      double want = 0, tol = 0.001;
      parseNumber(w[4], want);
      if (w.size() == 6) parseNumber(w[5], tol);
      const std::string& p = w[3];
      const double have = p == "x"          ? el->x
                          : p == "y"        ? el->y
                          : p == "scaleX"   ? el->scaleX
                          : p == "scaleY"   ? el->scaleY
                          : p == "rotation" ? el->rotation
                                            : el->alpha;
      // Written as a negated test so that a NaN fails the expectation; abs(have - want) > tol
      // would let it pass.
      if (!(std::abs(have - want) <= tol)) fail(w[2] + " " + p + " " + w[4], num(have));
    }
  }

  [[noreturn]] void fail(const std::string& expected, const std::string& found) {
    throw ScriptError{1, "expected " + expected + ", found " + found};
  }

  DriverTarget& t_;
  std::ostream& out_;
};

}  // namespace

int runScript(const std::string& script, DriverTarget& target, std::ostream& out,
              std::ostream& err) {
  std::vector<Line> lines;
  std::istringstream in(script);
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line l{number, split(text)};
    // The empty test must come first, since the other reads the first word. A # opens a comment
    // only at the start of a line's first word.
    if (l.words.empty() || l.words[0][0] == '#') continue;
    if (std::string problem = Run::check(l); !problem.empty()) {
      err << "script:" << number << ": " << problem << '\n';
      return 2;
    }
    lines.push_back(std::move(l));
  }
  Run run(target, out);
  for (const Line& l : lines) {
    try {
      // An exit ends the script with status 0, and the lines after it, expectations included, are
      // not run.
      if (!run.exec(l)) break;
    } catch (const ScriptError& e) {
      // Puts what was printed so far ahead of the error where both streams end up in one place.
      out.flush();
      err << "script:" << l.number << ": " << e.message << '\n';
      return e.status;
    }
  }
  return 0;
}

}  // namespace rg
