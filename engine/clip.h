#pragma once

#include <functional>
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
  // playing or stopped. Unknown labels are ignored; frame numbers are clamped to the timeline.
  void gotoAndPlay(int frame);
  void gotoAndStop(int frame);
  void gotoAndPlay(const std::string& label);
  void gotoAndStop(const std::string& label);

  // Frame actions, set by bound logic. A label that the timeline lacks sets nothing.
  void setAction(int frame, Action a);
  void setAction(const std::string& label, Action a);

  // One frame of the clock: a playing clip moves on, past its last frame to frame 1.
  void advance();
  // Enters frame 1 of a new instance: children first, then the action.
  void start();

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
  void enter(int frame);
  void enterHeld(int frame);
  void runAction(int frame);
  void syncChildren(int frame);
  void syncPlacement(std::size_t i, int frame);
  void linkMasks();

  InstanceMaker* maker_;  // observer; outlives every clip
  int frame_ = 0;
  bool playing_ = true;
  std::vector<std::pair<int, Action>> actions_;       // few per clip: a short list beats a table
  std::vector<std::weak_ptr<DisplayObject>> placed_;  // one per placement while alive
  std::unique_ptr<Behaviour> behaviour_;
};

}  // namespace rg
