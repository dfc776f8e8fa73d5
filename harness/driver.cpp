/*
 * Turns a text script, one command a line, into touches, keys, ticks and checks on a running app.
 * The whole script is read and checked first, so a malformed last line stops the run before the
 * first touch. The lines are then carried out in order, their numbers parsed again from the same
 * words. Touches with no wait between them fall in the same tick, since ticks pass where a command
 * advances them. Failures travel as exceptions up to the line loop, which adds the line number and
 * turns them into the returned status.
 */
#include "harness/driver.h"

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iomanip>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "engine/particle_renderer.h"
#include "harness/invariants.h"
#include "harness/monkey.h"
#include "harness/reach.h"
#include "platform/base/parse_number.h"

namespace rg {

namespace {

// The number counts from 1 over all the script's lines, blank and comment lines included, so a
// message points at the line an editor shows.
struct Line {
  int number = 0;
  std::vector<std::string> words;
};

// Status 1 means that an expectation was not met or the monkey found a problem; 2 means that the
// line could not be carried out, such as a path that finds no element.
struct ScriptError {
  int status;
  std::string message;
};

// A stop signal arrived: the run ends between ticks.
struct Stopped {
  int signal;
};

std::vector<std::string> split(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  // Reading by words swallows runs of spaces and tabs, so no word is empty. The tests on a word's
  // first character rely on that.
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A word of the script as it may appear in a message: as written when it is short plain text,
// else quoted with its control bytes escaped and cut short.
std::string shown(const std::string& w) {
  if (w.size() > 60) return quote(w);
  for (char c : w) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7f || c == '\'') return quote(w);
  }
  return w;
}

// Used by both the check and the run, so a coordinate accepted before the run is not refused
// during it.
bool coordinate(const std::string& s, double& out) {
  return parseDecimal(s, kMaxCoordinate, out);
}

// `N` ticks, or `Ss` seconds rounded to ticks, within kMaxWaitTicks.
bool parseTicks(const std::string& s, long& out) {
  if (!s.empty() && s.back() == 's') {
    double v = 0;
    if (!parseDecimal(std::string_view(s).substr(0, s.size() - 1), double(kMaxWaitTicks), v) ||
        v < 0) {
      return false;
    }
    // The parse is bounded in seconds but the limit counts ticks, 60 to a second: 1.5s gives 90
    // ticks, while 200000s gets through the parse and is refused here as 12000000 ticks.
    const double ticks = std::round(v * 60);
    if (ticks > double(kMaxWaitTicks)) return false;
    out = long(ticks);
    return true;
  }
  std::uint64_t n = 0;
  if (!parseWhole(s, std::uint64_t(kMaxWaitTicks), n)) return false;
  out = long(n);
  return true;
}

// Zero is refused as well as anything above max, and out keeps its old value on failure; the
// drag's default step count can therefore be set before the call.
bool wholeFrom1(const std::string& s, long max, long& out) {
  std::uint64_t n = 0;
  if (!parseWhole(s, std::uint64_t(max), n) || n < 1) return false;
  out = long(n);
  return true;
}

// The process's resident memory in KiB (Linux), 0 where it cannot be read.
long residentKilobytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  // The second number in statm is the resident size in pages. With pages of 4096 bytes each counts
  // as 4 KiB, so 500 pages give 2000.
  const bool ok = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
  std::fclose(f);
  return ok ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

std::string num(double v) {
  if (std::abs(v) < 5e-7) v = 0;
  std::ostringstream o;
  // Three decimals are written and then the trailing zeros go: 1.500 becomes 1.5. The stripping
  // stops at the point, so 650.000 becomes 650 and keeps the zero that belongs to the number.
  o << std::fixed << std::setprecision(3) << v;
  std::string s = o.str();
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

class Run {
 public:
  Run(DriverTarget& t, std::ostream& out) : t_(t), out_(out) {}

  // The app now: a restart replaces it.
  Runtime& rt() const { return t_.rt; }
  Device& device() const { return t_.device; }
  SimAdClient& ads() const { return t_.ads; }

  // Checks a line's shape and numbers before anything runs.
  static std::string check(const Line& l) {
    // The caller has already dropped lines without words, so the command word exists. An empty
    // result means the line is well formed; whether its paths name anything is found out when it
    // runs, as the screens change on the way.
    const auto& w = l.words;
    const std::string& c = w[0];
    const std::size_t n = w.size();
    // Scratch values: the parsers need somewhere to write, but here just their success and range
    // matter.
    double d = 0;
    long whole = 0;
    const std::string xy = "X and Y are numbers from -100000 to 100000";
    // Tests the word count too, so a point must be the last thing on its line: "tap 10 20" passes
    // and "tap 10 20 30" does not.
    auto isPoint = [&](std::size_t from) {
      return n == from + 2 && coordinate(w[from], d) && coordinate(w[from + 1], d);
    };
    if (c == "wait") {
      if (n != 2 || !parseTicks(w[1], whole)) {
        return "wait takes ticks, a whole number from 0 to 10000000, or seconds, Ss from 0 to "
               "166666.66 (wait 10, wait 1.5s)" +
               (n == 2 ? ", not " + quote(w[1]) : std::string());
      }
    } else if (c == "down" || c == "up" || c == "tap" || c == "move") {
      // One word after the command is taken as a path, even if it looks like a number; two must be
      // coordinates. A move has no path form.
      if (!(n == 2 && c != "move") && !isPoint(1)) {
        return c + (c == "move" ? " takes X Y; " : " takes PATH or X Y; ") + xy;
      }
    } else if (c == "drag") {
      if (n != 4 && n != 5) return "drag takes PATH X Y [N]";
      if (!coordinate(w[2], d) || !coordinate(w[3], d)) return "drag: " + xy;
      if (n == 5 && !wholeFrom1(w[4], kMaxDragSteps, whole)) {
        return "drag: N is a whole number of ticks from 1 to 100000, not " + quote(w[4]);
      }
    } else if (c == "key") {
      if (n != 2 || (w[1] != "back" && w[1] != "menu" && w[1] != "home"))
        return "key takes back, menu or home";
    } else if (c == "deactivate" || c == "activate" || c == "channels" || c == "memory" ||
               c == "restart") {
      if (n != 1) return c + " takes nothing";
    } else if (c == "ad") {
      if (n != 2 || (w[1] != "ready" && w[1] != "fail" && w[1] != "close" && w[1] != "leave")) {
        return "ad takes ready, fail, close or leave";
      }
    } else if (c == "monkey") {
      std::uint64_t u = 0;
      // The seed is parsed into the same variable as the count, so the count's lower bound has to
      // be tested before it.
      if ((n != 2 && n != 3) || !parseWhole(w[1], std::uint64_t(kMaxMonkeyEvents), u) || u < 1 ||
          (n == 3 && !parseWhole(w[2], UINT64_MAX, u))) {
        return "monkey takes N [SEED]: N a whole number of events from 1 to 100000000, SEED a "
               "whole number from 0 to 18446744073709551615";
      }
    } else if (c == "print") {
      if (n != 2) return "print takes PATH";
    } else if (c == "reach") {
      if (n > 2) return "reach takes nothing or PATH";
    } else if (c == "hit") {
      if (!isPoint(1)) return "hit takes X Y; " + xy;
    } else if (c == "goto") {
      if (n != 3) return "goto takes PATH and a frame or label";
    } else if (c == "screenshot") {
      if (n != 2) return "screenshot takes FILE";
    } else if (c == "expect") {
      if (n < 2) return "expect takes screen, frame, playing, silent, prop or reachable";
      const std::string& k = w[1];
      const std::string frames = "a whole frame number from 1 to 1000000";
      if (k == "screen") {
        if (n != 3 || !wholeFrom1(w[2], kMaxFrameNumber, whole)) {
          return "expect screen takes " + frames;
        }
      } else if (k == "frame") {
        if (n != 4 || !wholeFrom1(w[3], kMaxFrameNumber, whole)) {
          return "expect frame takes PATH and " + frames;
        }
      } else if (k == "playing" || k == "silent") {
        if (n != 3) return "expect " + k + " takes a sound path";
      } else if (k == "prop") {
        if (n != 5 && n != 6) return "expect prop takes PATH NAME VALUE [TOL]";
        static const char* names[] = {"x",        "y",     "scaleX",    "scaleY",
                                      "rotation", "alpha", "brightness"};
        bool known = false;
        for (const char* nm : names) known = known || w[3] == nm;
        if (!known) return "expect prop: unknown property " + quote(w[3]);
        // By the time of the sign test d holds TOL, not VALUE, so a negative VALUE is accepted and
        // a negative tolerance is not.
        if (!parseDecimal(w[4], kMaxPropValue, d) ||
            (n == 6 && (!parseDecimal(w[5], kMaxPropValue, d) || d < 0))) {
          return "expect prop: VALUE is a number from -1000000000 to 1000000000 and TOL one "
                 "from 0 to 1000000000";
        }
      } else if (k == "reachable") {
        if ((n != 3 && n != 4) || (n == 4 && (!parseDecimal(w[3], 1, d) || d < 0))) {
          return "expect reachable takes PATH [SHARE], SHARE a number from 0 to 1";
        }
      } else {
        return "unknown expectation " + quote(k);
      }
    } else {
      return "unknown command " + quote(c);
    }
    return {};
  }

  // Runs one line; returns false when the app has exited.
  bool exec(const Line& l) {
    // Parse results are ignored throughout this method because check has accepted the same words
    // with the same limits. A line that skipped the check could index past its words or run with
    // zeros.
    const auto& w = l.words;
    const std::string& c = w[0];
    if (c == "wait") {
      long ticks = 0;
      parseTicks(w[1], ticks);
      return advance(ticks);
    }
    if (c == "down" || c == "up" || c == "tap" || c == "move") {
      if (w.size() == 3) {
        double x = 0, y = 0;
        coordinate(w[1], x);
        coordinate(w[2], y);
        const Point p{x, y};
        // A tap presses and releases with no tick between, so what the app does on a frame cannot
        // come between the two.
        if (c == "down" || c == "tap") rt().pointerDown(p);
        if (c == "move") rt().pointerMove(p);
        if (c == "up" || c == "tap") rt().pointerUp(p);
        return !device().exited();
      }
      auto el = element(w[1]);
      Point p;
      // An element that cannot be touched is noted and the script goes on; it does not fail the
      // line. To make it fail, a script needs an expectation after it.
      if (!touchable(*el, w[1], p)) return true;
      if (c == "down" || c == "tap") rt().pointerDown(p);
      if (c == "up" || c == "tap") rt().pointerUp(p);
      return !device().exited();
    }
    if (c == "drag") {
      auto el = element(w[1]);
      double x = 0, y = 0;
      coordinate(w[2], x);
      coordinate(w[3], y);
      long steps = 20;
      if (w.size() == 5) wholeFrom1(w[4], kMaxDragSteps, steps);
      Point from;
      if (!touchable(*el, w[1], from)) return true;
      rt().pointerDown(from);
      // Each step lets one tick pass and then moves the finger along a straight line from the
      // start. From x 100 to 300 in the default 20 steps, the first move goes to 110 and the last
      // to 300 exactly, where the finger is lifted.
      for (long i = 1; i <= steps; ++i) {
        // If the app exits on the way the drag ends with the finger still down, as there is no app
        // left to lift it from.
        if (!advance(1)) return false;
        const double k = double(i) / double(steps);
        rt().pointerMove({from.x + (x - from.x) * k, from.y + (y - from.y) * k});
        if (device().exited()) return false;
      }
      rt().pointerUp({x, y});
      return !device().exited();
    }
    if (c == "key") {
      device().key(w[1] == "back" ? Key::Back : w[1] == "menu" ? Key::Menu : Key::Home);
      return !device().exited();
    }
    // From here on the commands are separate tests on the same word. Those that do not return by
    // themselves fall through to the exit test at the end.
    if (c == "deactivate") device().deactivate();
    if (c == "activate") device().activate();
    if (c == "ad") {
      if (w[1] == "ready") ads().finishLoad();
      if (w[1] == "fail") ads().fail();
      if (w[1] == "close") ads().close();
      if (w[1] == "leave") ads().leave();
    }
    if (c == "monkey") return monkey(w);
    if (c == "restart") {
      // Starting a new app is an optional ability of the target, so a run without it reports the
      // line with status 2.
      if (!t_.restart) throw ScriptError{2, "restart: this run cannot start a new app"};
      // The event is written before the call, while rt() still gives the app that is being
      // replaced.
      rt().trace().event("restart");
      t_.restart(t_);
    }
    if (c == "memory") {
      LiveCounts n;
      checkInvariants(rt(), device(), ads(), n);
      out_ << "memory tick=" << rt().now() << " rss=" << residentKilobytes()
           << " screen=" << (rt().root() ? rt().root()->currentFrame() : 0)
           << " elements=" << n.elements << " tweens=" << n.tweens << " channels=" << n.channels
           << " handlers=" << n.handlers << '\n';
    }
    if (c == "print") printElement(w[1], *element(w[1]));
    if (c == "reach") reach(w);
    if (c == "goto") {
      // What the app's own parts do to ask the guide for a line: the clip goes there and plays.
      Clip* clip = element(w[1])->asClip();
      if (!clip) throw ScriptError{2, shown(w[1]) + " is not a clip"};
      long frame = 0;
      // A first digit decides that the word is a frame number, so a label that begins with a digit
      // cannot be reached this way.
      if (std::isdigit(static_cast<unsigned char>(w[2][0]))) {
        if (!wholeFrom1(w[2], clip->totalFrames(), frame)) {
          throw ScriptError{2, "no frame " + shown(w[2])};
        }
        clip->gotoAndPlay(int(frame));
      } else {
        // The label is looked up first so that a misspelt one ends the run with a message instead
        // of being passed on to the clip.
        if (!clip->symbol() || !clip->symbol()->frameOf(w[2])) {
          throw ScriptError{2, "no label " + shown(w[2])};
        }
        clip->gotoAndPlay(w[2]);
      }
    }
    if (c == "hit") {
      double x = 0, y = 0;
      coordinate(w[1], x);
      coordinate(w[2], y);
      out_ << "hit " << w[1] << ' ' << w[2] << ' ' << pathOf(rt().targetAt({x, y})) << '\n';
    }
    if (c == "channels") {
      for (const auto& ch : rt().sound().playing()) {
        out_ << "ch=" << ch->id() << ' ' << ch->path() << " volume=" << num(ch->volume()) << '\n';
      }
    }
    if (c == "screenshot") {
      std::string error;
      // The error stays empty when the target has no screenshot function at all, and the message
      // then says that there is no renderer.
      if (!t_.screenshot || !t_.screenshot(w[1], error)) {
        throw ScriptError{2, "screenshot: " + (error.empty() ? "no renderer" : error)};
      }
    }
    if (c == "expect") expect(w);
    return !device().exited();
  }

 private:
  bool monkey(const std::vector<std::string>& w) {
    std::uint64_t events = 0, seed = 0;
    parseWhole(w[1], std::uint64_t(kMaxMonkeyEvents), events);
    if (w.size() == 3) {
      parseWhole(w[2], UINT64_MAX, seed);
    } else {
      std::random_device fresh;
      // Two 32-bit draws fill the upper and lower halves of the 64-bit seed.
      seed = (std::uint64_t(fresh()) << 32) ^ fresh();
    }
    // The seed is written out even when it was drawn here, so the same sequence can be asked for
    // again by giving it as SEED.
    out_ << "monkey seed=" << seed << " events=" << events << '\n';
    // The monkey passes time through advance, so a stop signal or the app's exit also ends its
    // waits between ticks.
    Monkey m(t_, seed, [this](long ticks) { return advance(ticks); });
    const std::string problem = m.run(events);
    const MonkeyStats& st = m.stats();
    out_ << "monkey done events=" << st.events << " restarts=" << st.restarts << '\n';
    for (int s = 1; s <= kScreens; ++s) {
      // Screens are numbered from 1 and used directly as the index; screens that had no visit are
      // left out of the report.
      const auto i = std::size_t(s);
      if (!st.visits[i]) continue;
      const LiveCounts& most = st.most[i];
      out_ << "monkey screen=" << s << " events=" << st.visits[i] << " elements=" << most.elements
           << " tweens=" << most.tweens << " channels=" << most.channels
           << " handlers=" << most.handlers << '\n';
    }
    // Thrown after the totals are printed, so the counts for each screen are there to read beside
    // the problem.
    if (!problem.empty()) {
      throw ScriptError{1, "monkey seed=" + std::to_string(seed) + ": " + problem};
    }
    return !device().exited();
  }

  bool advance(long ticks) {
    for (long i = 0; i < ticks; ++i) {
      // Tested before each tick, so an app that exits during a long wait gets no further tick.
      // With 0 ticks the loop is skipped and the result just tells whether the app is still
      // running.
      if (device().exited()) return false;
      stopIfAsked();
      t_.tick();
    }
    return !device().exited();
  }

 public:
  // Called before each script line as well as before each tick, so a run of lines that pass no
  // time can also be stopped.
  void stopIfAsked() const {
    if (const int sig = t_.stopRequested ? t_.stopRequested() : 0) throw Stopped{sig};
  }

 private:
  // Throws rather than returning null, so callers use the result without a test. A stage without a
  // root is reported in the same way as a wrong path.
  std::shared_ptr<DisplayObject> element(const std::string& path) {
    // A path names instances: an empty step ("a..b", "a.") would reach an unnamed drawing.
    const bool named = !path.empty() && path.front() != '.' && path.back() != '.' &&
                       path.find("..") == std::string::npos;
    auto el = named && rt().root() ? rt().root()->find(path) : nullptr;
    if (!el) throw ScriptError{2, "no element at " + shown(path)};
    return el;
  }

  // Where a finger touching the element goes: a point of what is seen of it (through a mask,
  // its part inside the mask) that the hit test gives to it, its centre where that does. Where
  // none does, the centre, and what lies there takes the touch.
  bool touchable(DisplayObject& el, const std::string& path, Point& p) {
    const Aim aim = aimAt(rt(), el);
    p = aim.point;
    if (aim.kind == Aim::Kind::Miss) {
      note("miss " + path);
      return false;
    }
    // A blocked touch is still sent, to the centre, as a real finger's would be: the note names
    // what covers the element, and the caller carries on.
    if (aim.kind == Aim::Kind::Blocked) note("blocked " + path + " by " + aim.by);
    return true;
  }

  // A line of the trace that is printed, with its tick, also without the trace.
  void note(const std::string& line) {
    rt().trace().event(line);
    if (!rt().trace().enabled()) out_ << rt().now() << ' ' << line << '\n';
  }

  // `reach PATH`: how much of the element answers; `reach`: every fault of the screen shown.
  void reach(const std::vector<std::string>& w) {
    if (w.size() == 2) {
      auto el = element(w[1]);
      const Rect seen = seenBounds(*el);
      Point middle;
      // With no middle to give, a dash is printed in place of the point, so the fields after it
      // keep their order.
      const bool any = seenMiddle(rt(), *el, middle);
      out_ << reachLine(w[1], measureReach(rt(), *el)) << " seen="
           << (seen.empty()
                   ? "0,0,0,0"
                   : num(seen.x0) + "," + num(seen.y0) + "," + num(seen.x1) + "," + num(seen.y1))
           << " middle=" << (any ? num(middle.x) + "," + num(middle.y) : "-");
      const Occlusion cover = occlusionOf(rt(), *el);
      out_ << " shows=" << cover.seen;
      for (const auto& [who, n] : cover.by) out_ << ' ' << who << '=' << n;
      out_ << '\n';
      return;
    }
    int shown = 0;
    for (const DisplayObject* c : controls(rt())) {
      const Reach r = measureReach(rt(), *c);
      // Controls that are not drawn are neither listed nor counted, so the total below is the
      // number of lines printed, not of controls found.
      if (!r.drawn) continue;
      out_ << reachLine(pathOf(c), r) << '\n';
      ++shown;
    }
    // Faults are printed and counted but do not fail the line; a script that must stop on one uses
    // "expect reachable" instead.
    const auto faults = reachFaults(rt(), kLeastReach);
    for (const std::string& f : faults) out_ << "fault " << f << '\n';
    out_ << "reach done controls=" << shown << " faults=" << faults.size() << '\n';
  }

  void printElement(const std::string& path, DisplayObject& el) {
    // An element that is not a clip is printed as frame 1, without a label and not playing, so
    // each line has the same fields.
    Clip* c = el.asClip();
    const Rect b = el.visibleStageBounds();  // through a mask: the part inside it
    const std::string label = c && !c->currentLabel().empty() ? c->currentLabel() : "-";
    out_ << path << " frame=" << (c ? c->currentFrame() : 1) << " label=" << label
         << " playing=" << (c && c->isPlaying() ? 1 : 0) << " x=" << num(el.x())
         << " y=" << num(el.y()) << " scaleX=" << num(el.scaleX()) << " scaleY=" << num(el.scaleY())
         << " rotation=" << num(el.rotation()) << " alpha=" << num(el.alpha()) << " bounds="
         << (b.empty() ? "0,0,0,0"
                       : num(b.x0) + "," + num(b.y0) + "," + num(b.x1) + "," + num(b.y1));
    if (auto n = particlesAlive(el)) out_ << " particles=" << *n;
    out_ << '\n';
  }

  // The first expectation that fails ends the run with status 1. One about an element that does
  // not exist ends it with 2, since the lookup throws before anything is compared.
  void expect(const std::vector<std::string>& w) {
    const std::string& k = w[1];
    if (k == "screen") {
      long want = 0;
      wholeFrom1(w[2], kMaxFrameNumber, want);
      // Without a root the screen counts as 0, which matches no expectation because a script's
      // numbers start at 1.
      const int have = rt().root() ? rt().root()->currentFrame() : 0;
      if (have != want) fail("screen " + w[2], "screen " + std::to_string(have));
    } else if (k == "frame") {
      auto el = element(w[2]);
      long want = 0;
      wholeFrom1(w[3], kMaxFrameNumber, want);
      const int have = el->asClip() ? el->asClip()->currentFrame() : 1;
      if (have != want) fail(w[2] + " frame " + w[3], "frame " + std::to_string(have));
    } else if (k == "playing" || k == "silent") {
      const bool on = rt().sound().isPlaying(w[2]);
      if (k == "playing" && !on) fail(shown(w[2]) + " playing", "silent");
      if (k == "silent" && on) fail(shown(w[2]) + " silent", "playing");
    } else if (k == "prop") {
      auto el = element(w[2]);
      // The tolerance that holds when the script gives none; it absorbs the rounding left by
      // tweens and transforms.
      double want = 0, tol = 0.001;
      parseDecimal(w[4], kMaxPropValue, want);
      if (w.size() == 6) parseDecimal(w[5], kMaxPropValue, tol);
      const std::string& p = w[3];
      const double have = p == "x"          ? el->x()
                          : p == "y"        ? el->y()
                          : p == "scaleX"   ? el->scaleX()
                          : p == "scaleY"   ? el->scaleY()
                          : p == "rotation" ? el->rotation()
                          : p == "alpha"    ? el->alpha()
                                            : el->get(Prop::Brightness);
      // Written as a negated "within" so that a NaN fails: comparing it with the tolerance is
      // false, and a plain "greater than" would let it pass.
      if (!(std::abs(have - want) <= tol)) fail(w[2] + " " + p + " " + w[4], num(have));
    } else if (k == "reachable") {
      auto el = element(w[2]);
      double least = kLeastReach;
      if (w.size() == 4) parseDecimal(w[3], 1, least);
      const Reach r = measureReach(rt(), *el);
      // Comes before the share test so that an element not drawn at all gets its own message; fail
      // does not return.
      if (!r.drawn) fail(w[2] + " reachable", "nothing of it drawn on the stage");
      if (r.share() < least) {
        std::string found = reachLine(w[2], r);
        // Cuts the path off the front, since the message has already named it. This needs
        // reachLine to keep writing "share=": without it the position is npos and substr throws.
        found = found.substr(found.find("share="));
        fail(w[2] + " reachable over " + num(least), found);
      }
    }
  }

  [[noreturn]] void fail(const std::string& expected, const std::string& found) {
    throw ScriptError{1, "expected " + expected + ", found " + found};
  }

  DriverTarget& t_;
  std::ostream& out_;
};

}  // namespace

// Returns 0 when the script ran through or the app exited, 1 for a failed expectation or monkey
// run, 2 for a script that is malformed or cannot be carried out, and 128 plus the number for a
// signal: 130 for SIGINT, 143 for SIGTERM.
int runScript(const std::string& script, DriverTarget& target, std::ostream& out,
              std::ostream& err) {
  std::vector<Line> lines;
  std::istringstream in(script);
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (text.find('\0') != std::string::npos) {
      err << "script:" << number << ": a NUL byte: this is not a text file\n";
      return 2;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line l{number, split(text)};
    // A # makes a comment just at the start of a line's first word; further along it is part of an
    // ordinary word, which the command then has to accept.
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
      run.stopIfAsked();
      // An app that exits ends the script as a success, and the lines after it are not run. A
      // script that expects more has to check before the exit.
      if (!run.exec(l)) break;
    } catch (const ScriptError& e) {
      // What was printed so far goes out before the error, so the two read in order when both
      // streams end up in the same place.
      out.flush();
      err << "script:" << l.number << ": " << e.message << '\n';
      return e.status;
    } catch (const Stopped& s) {
      out.flush();
      err << "script:" << l.number << ": stopped by "
          << (s.signal == SIGINT    ? "SIGINT"
              : s.signal == SIGTERM ? "SIGTERM"
                                    : "a signal")
          << " at tick " << target.rt.get().now() << '\n';
      return 128 + s.signal;
    }
  }
  return 0;
}

}  // namespace rg
