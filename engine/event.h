#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace rg {

class DisplayObject;

enum class EventType : std::uint8_t {
  PointerDown,
  PointerUp,
  Click,
  PointerMove,
  SoundComplete,
  Activate,
  Deactivate,
  KeyDown,
  AdOpened,
  AdClosed,
  AdFailed,
  AdLeftApp,
  EnterFrame,  // once per frame that the frame clock runs (Runtime::frames)
};

enum class Phase : std::uint8_t { Capture, Target, Bubble };

enum class Key : std::uint8_t { None, Back, Menu, Home };

struct Event {
  EventType type = EventType::PointerDown;
  Phase phase = Phase::Target;
  DisplayObject* target = nullptr;         // observer: where a touch landed
  DisplayObject* currentTarget = nullptr;  // observer: whose handler runs now
  double stageX = 0;
  double stageY = 0;
  Key key = Key::None;
  bool defaultPrevented = false;
  bool propagationStopped = false;

  void preventDefault() { defaultPrevented = true; }
  void stopPropagation() { propagationStopped = true; }
};

// Whether a guard was given at all: a weak reference that ever named an owner, alive or gone.
// An owner that is gone already still guards: what it guards must not run.
inline bool hasOwner(const std::weak_ptr<const void>& guard) {
  const std::weak_ptr<const void> none;
  return guard.owner_before(none) || none.owner_before(guard);
}

// A handler has an identity: copies of one Handler are the same handler, so attaching it twice to
// one event does nothing, as a method attached twice would not. An optional guard ties the handler
// to its owner's life; once the owner is gone (even before the handler was made) the handler is
// skipped and dropped.
class Handler {
 public:
  using Fn = std::function<void(Event&)>;

  Handler() = default;
  explicit Handler(Fn fn, std::weak_ptr<const void> guard = {})
      : fn_(std::make_shared<Fn>(std::move(fn))),
        guard_(std::move(guard)),
        guarded_(hasOwner(guard_)) {}

  bool operator==(const Handler& o) const { return fn_ == o.fn_; }
  explicit operator bool() const { return fn_ != nullptr; }
  bool expired() const { return !fn_ || (guarded_ && guard_.expired()); }
  // The code that the handler runs (a lambda's own type): two handlers of one code attached to
  // one event of one element are the same handler made twice, the mistake that identity alone
  // cannot see.
  const std::type_info& code() const { return fn_ ? fn_->target_type() : typeid(void); }
  // The guard's owner while it lives, or null: handlers of one code held by two owners (two doors
  // of one car listening on its body) are two handlers, not one made twice.
  const void* owner() const { return guard_.lock().get(); }
  // The guard's owner is held for the whole call, so a handler that removes its own owner
  // finishes on live memory.
  void operator()(Event& e) const {
    if (!fn_) return;
    const auto hold = guard_.lock();
    if (guarded_ && !hold) return;
    (*fn_)(e);
  }

 private:
  std::shared_ptr<Fn> fn_;
  std::weak_ptr<const void> guard_;
  bool guarded_ = false;
};

// Listeners of one object, by event type and phase. Delivery works on a snapshot, so a handler
// attached during delivery waits for the next event, and one detached during delivery is skipped.
class EventEmitter {
 public:
  EventEmitter() = default;
  EventEmitter(const EventEmitter&) = delete;
  EventEmitter& operator=(const EventEmitter&) = delete;
  virtual ~EventEmitter() = default;

  // Returns false when the handler was attached already (nothing changes then).
  bool on(EventType type, const Handler& h, bool capture = false);
  bool off(EventType type, const Handler& h, bool capture = false);
  bool has(EventType type, const Handler& h, bool capture = false) const;
  bool hasAny(EventType type) const;
  void offAll();
  std::size_t listenerCount() const { return listeners_.size(); }
  // Visits every attached handler that is not expired, in the order attached (for checks).
  template <typename Fn>
  void forEachListener(Fn&& fn) const {
    for (const auto& l : listeners_) {
      if (!l.handler.expired()) fn(l.type, l.capture, l.handler);
    }
  }

  // Runs the handlers for e.type that listen on the given phase (capture listeners for Capture,
  // the others for Target and Bubble).
  void deliver(Event& e, bool capturePhase);
  // Convenience for objects without a display path: target phase only.
  void emit(Event& e) { deliver(e, false); }

 private:
  struct Listener {
    EventType type;
    bool capture;
    Handler handler;
    std::shared_ptr<bool> attached;
  };
  std::vector<Listener> listeners_;
};

}  // namespace rg
