#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display_object.h"
#include "engine/symbol.h"

namespace rg {

class Clip;

// Makes instances of library symbols; the runtime is one.
class InstanceMaker {
 public:
  virtual ~InstanceMaker() = default;
  virtual std::shared_ptr<DisplayObject> make(const std::string& symbol) = 0;
  // A wrong name or value met while logic runs: kept once, for the app to report.
  virtual void report(const std::string& /*problem*/) {}
};

// Per-instance logic bound to a symbol by class name. It lives exactly as long as its clip.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
};

// A timeline instance: frames from 1, labels, frame actions, children placed on frame spans.
class Clip : public DisplayObject {
 public:
  using Action = std::function<void()>;

  Clip(const Symbol* symbol, InstanceMaker* maker);

  int currentFrame() const { return frame_; }
  const std::string& currentLabel() const;
  int totalFrames() const;
  bool isPlaying() const { return playing_; }

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  // A go-to runs the destination frame's action inside the call; to the frame shown it only sets
  // playing or stopped. Unknown labels are ignored and frame numbers are clamped to the timeline;
  // both are reported as wrong names.
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void gotoAndPlay(const std::string& label);
  void gotoAndStop(const std::string& label);

  // Frame actions, set by bound logic. A label that the timeline lacks, or a frame beyond it, sets
  // nothing and is reported.
  void setAction(int frame, Action a);
  void setAction(const std::string& label, Action a);

  // One frame of the clock: a playing clip moves on, past its last frame to frame 1.
  void advance();
  // Enters frame 1 of a new instance: on frame 1 at once, then its children, then the action.
  void start();

  // Reports that logic looked for a child that no placement of this clip's timeline names.
  void reportMissingChild(const std::string& childName) const;
  // Reports a problem of this clip's symbol, as "file: symbol 'name': what".
  void report(const std::string& what) const;

  // Runs as the play head arrives at a new frame, before its children are made and its action runs.
  std::function<void(int frame)> onArrive;

  void setBehaviour(std::unique_ptr<Behaviour> b) { behaviour_ = std::move(b); }
  template <class T>
  T* behaviour() const {
    return dynamic_cast<T*>(behaviour_.get());
  }
  // Handlers that should die with this clip guard on it.
  std::weak_ptr<const void> guard() { return weak_from_this(); }

 private:
  // One placement's child during the holder's stay in its span.
  struct Slot {
    std::weak_ptr<DisplayObject> child;
    bool made = false;  // made (or tried) for this stay; code may have taken the child away since
  };

  int clampFrame(int frame, const char* what);
  bool mayEnter();
  void enter(int frame);
  void enterHeld(int frame);
  void runAction(int frame);
  bool syncChildren(int frame, unsigned entry);
  bool syncStep(int frame, unsigned entry, bool& spansChanged);
  void syncPlacement(std::size_t i, int frame);
  void linkMasks();
  int depth() const;

  InstanceMaker* maker_;  // observer; outlives every clip
  int frame_ = 0;
  bool playing_ = true;
  // Counts entries into frames. A go-to made while the children of a frame are being made (by a
  // child's first action) is a new entry; the entry it interrupts sees the count change and stops.
  unsigned entries_ = 0;
  int nesting_ = 0;  // entries of this clip under way, one inside another
  // The frame whose children are all in place; 0 while an entry is under way or was interrupted,
  // so that the next one makes every placement agree with its frame.
  int synced_ = 0;
  std::map<int, Action> actions_;  // by frame: logic may set one on every frame of a long clip
  std::vector<Slot> slots_;        // one per placement
  // Keyframe runs (indices into the symbol's `moves`) that later steps may still touch, and how
  // many runs have begun by the synced frame.
  std::vector<std::uint32_t> moving_;
  std::size_t movesBegun_ = 0;
  std::unique_ptr<Behaviour> behaviour_;
};

}  // namespace rg
