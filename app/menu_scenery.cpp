/*
 * Animates the menu's scenery from constant tables whose rows are matched by clip class name. Each
 * scenery clip gets a behaviour that only installs an action on its first frame; that action
 * starts the swings, the conveyors and the stagger timer listed for the class. Swings and
 * conveyors keep going because each tween's completion starts the next one, and a chain ends once
 * its child is gone. The road's cars instead make a single move.
 */
#include "app/menu_scenery.h"

#include <vector>

#include "app/names.h"

namespace rg {

namespace name = names::shell;

namespace {

struct Pose {
  double x, y, scale;
};

// A child that travels from one pose to another and jumps back to run again.
struct Conveyor {
  const char* clip;
  const char* child;
  Pose from, to;
  double seconds;
  bool atOnce;  // starts with the clip; otherwise when the clip's `nic` timer ends
};

// Where both members of a pair start at once, they set off together and separate only when the
// stagger timer sends the second back, 20 s into a 40 s trip. The second bush instead waits for
// its timer, 1.5 s into the first one's 3 s trip.
constexpr Conveyor kConveyors[] = {
    {"splash_domy", "domkilewe", {-1480, -120, 1.2}, {600, 465, 0.4}, 40, true},
    {"splash_domy", "domkilewe2", {-1480, -120, 1.2}, {600, 465, 0.4}, 40, true},
    {"splash_domyprawe", "domkilewe", {-1700, -375, 1.5}, {-2700, 755, 0.15}, 40, true},
    {"splash_domyprawe", "domkilewe2", {-1700, -275, 1.5}, {-2700, 755, 0.15}, 40, true},
    {"splash_krzakilewe", "domkilewe", {-1880, 870, 1.2}, {600, 905, 0.4}, 3, true},
    {"splash_krzakilewe", "domkilewe2", {-1880, 870, 1.2}, {600, 905, 0.4}, 3, false},
};

// The timer `nic` that staggers each pair: when its move to x = 600 ends, the second member
// jumps back to its start, half a period after the first.
struct Stagger {
  const char* clip;
  double seconds;
};
constexpr Stagger kStaggers[] = {
    {"splash_domy", 20}, {"splash_domyprawe", 20}, {"splash_krzakilewe", 1.5}};

// A child that swings between two positions on one axis forever.
struct Swing {
  const char* clip;
  const char* child;
  Prop axis;
  double there, back;
  double seconds;
};
constexpr Swing kSwings[] = {
    {"splash", "droga", Prop::Y, 30, 0, 5},
    {"splash_samochodyrazem", "dodge", Prop::X, 967, 1007, 3},
    {"splash_samochodyrazem", "fire", Prop::X, 277, 297, 4},
    {"splash_samochodyrazem", "tow", Prop::X, 1511, 1480, 5},
};

void pose(DisplayObject& d, const Pose& p) {
  d.setX(p.x);
  d.setY(p.y);
  d.setScale(p.scale);
}

TweenSpec toPose(const Pose& p, double seconds, Ease ease) {
  TweenSpec t;
  t.duration = seconds;
  t.ease = ease;
  t.set(Prop::X, p.x).set(Prop::Y, p.y).set(Prop::ScaleX, p.scale).set(Prop::ScaleY, p.scale);
  return t;
}

// Back to the start, and the whole trip again.
void runConveyor(Runtime& rt, const std::weak_ptr<DisplayObject>& weak, const Conveyor& c) {
  auto d = weak.lock();
  if (!d) return;
  pose(*d, c.from);
  TweenSpec t = toPose(c.to, c.seconds, Ease::Linear);
  // The callback keeps only a weak pointer, so it does not hold the child alive between trips. The
  // row is kept by reference, which is sound only because the tables have static storage; a row
  // built on the stack would dangle.
  t.onComplete = [&rt, weak, &c] { runConveyor(rt, weak, c); };
  rt.tweens().to(d, std::move(t));
}

void runSwing(Runtime& rt, const std::weak_ptr<DisplayObject>& weak, const Swing& s, bool there) {
  auto d = weak.lock();
  if (!d) return;
  TweenSpec t;
  t.duration = s.seconds;
  t.ease = Ease::SineInOut;
  t.set(s.axis, there ? s.there : s.back);
  // Flipping the flag reverses each leg: `droga` goes to 30 in 5 s, then back to 0 in 5 s, a full
  // swing every 10 s.
  t.onComplete = [&rt, weak, &s, there] { runSwing(rt, weak, s, !there); };
  rt.tweens().to(d, std::move(t));
}

class Scenery : public Behaviour {
 public:
  Scenery(Runtime& rt, Clip& clip, const std::string& cls) {
    Clip* self = &clip;
    // The class name is captured by value because the action runs after the constructor's argument
    // may be gone; the runtime is held by reference and must outlive the clip.
    clip.setAction(1, [&rt, self, cls] {
      for (const Swing& s : kSwings) {
        if (cls == s.clip) runSwing(rt, Shell::el(self, s.child), s, true);
      }
      for (const Conveyor& c : kConveyors) {
        if (cls == c.clip && c.atOnce) runConveyor(rt, Shell::el(self, c.child), c);
      }
      for (const Stagger& st : kStaggers) {
        if (cls != st.clip) continue;
        auto timer = Shell::el(self, name::kStaggerTimer);
        if (!timer) continue;
        TweenSpec t;
        t.duration = st.seconds;
        // The timer's movement has no use in itself; what counts is the completion after the given
        // seconds.
        t.set(Prop::X, 600);
        std::weak_ptr<DisplayObject> second = Shell::el(self, name::kSecondOfPair);
        t.onComplete = [&rt, second, cls] {
          for (const Conveyor& c : kConveyors) {
            if (cls == c.clip && std::string(c.child) == name::kSecondOfPair) {
              runConveyor(rt, second, c);
            }
          }
        };
        rt.tweens().to(timer, std::move(t));
      }
      if (cls == name::kRoadClip) {
        if (auto cars = Shell::el(self, name::kRoadCars)) {
          // The pose is set first so that the move starts from a known place and size, growing
          // from 0.7 to 1 in 0.8 s.
          pose(*cars, {390, -415, 0.7});
          rt.tweens().to(cars, toPose({-14, -575, 1}, 0.8, Ease::SineInOut));
        }
      }
    });
  }
};

}  // namespace

void bindMenuScenery(Shell& shell) {
  for (const char* clip : name::kSceneryClips) {
    std::string n = clip;
    shell.rt.bind(
        n, [&shell, n](Clip& c) { c.setBehaviour(std::make_unique<Scenery>(shell.rt, c, n)); });
  }
}

}  // namespace rg
