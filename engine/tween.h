#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/easing.h"
#include "engine/tweenable.h"

namespace rg {

// Motion under constant acceleration: position(t) = start + v*t + a*t*t/2, t in seconds.
struct Physics {
  double vx = 0, ax = 0, vy = 0, ay = 0;
};

struct TweenSpec {
  double duration = 0;  // seconds
  double delay = 0;     // seconds
  Ease ease = Ease::Default;
  std::vector<std::pair<Prop, double>> to;  // end values
  std::optional<Physics> physics;           // drives x and y
  std::function<void()> onComplete;
  // When set, the completion step runs only while the guard's owner lives (never when it is gone
  // before the tween is made).
  std::weak_ptr<const void> guard;

  TweenSpec& set(Prop p, double v) {
    to.emplace_back(p, v);
    return *this;
  }
};

// Every running tween of the app, advanced once per frame. A new tween of a property replaces the
// running tween of that property of that target, which stops where it is and never completes;
// other properties run on. A tween whose target is gone ends silently.
class TweenSet {
 public:
  static constexpr int kTicksPerSecond = 60;

  void to(const std::shared_ptr<Tweenable>& target, TweenSpec spec);
  void cancel(const Tweenable* target);
  void cancelAll();
  bool running(const Tweenable* target, Prop p) const;
  std::size_t size() const;
  // One frame.
  void advance();

 private:
  struct Track {
    Prop prop;
    double from = 0;
    double end = 0;
    bool live = true;
  };
  struct Tween {
    std::weak_ptr<Tweenable> target;
    const Tweenable* key = nullptr;
    std::vector<Track> tracks;
    std::optional<Physics> physics;
    bool physicsLive = false;
    int delayTicks = 0;
    int durationTicks = 0;
    int elapsed = 0;
    bool started = false;
    bool dead = false;
    Ease ease = Ease::Default;
    std::function<void()> onComplete;
    std::weak_ptr<const void> guard;
    bool guarded = false;
  };

  void overwrite(const Tweenable* key, const Tween& incoming);
  static void begin(Tween& t, Tweenable& target);
  static void apply(Tween& t, Tweenable& target);
  void finish(Tween& t);
  void compact();

  std::vector<Tween> tweens_;
  std::unordered_map<const Tweenable*, std::vector<std::size_t>> byTarget_;
  bool advancing_ = false;
  std::size_t deadCount_ = 0;
};

int secondsToTicks(double seconds);

}  // namespace rg
