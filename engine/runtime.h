#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/clip.h"
#include "engine/frame_clock.h"
#include "engine/leaves.h"
#include "engine/library.h"
#include "engine/sound.h"
#include "engine/trace.h"
#include "engine/tween.h"

namespace rg {

// The runtime: makes instances from the library, owns the display tree's root, and runs every
// tick in one fixed order:
//   1. events handed over from outside (platform events queued with `post`),
//   2. sound: channels that ended raise their sound-complete event,
//   3. when the frame clock lets a frame run: tweens advance, then every playing clip moves on.
// Touches and other input are delivered between ticks.
class Runtime : public InstanceMaker {
 public:
  using Binder = std::function<void(Clip&)>;

  Runtime(const Library& library, SoundBackend& sound, ArtShapes* shapes, Trace& trace,
          std::string assetsDir, double stageWidth = 2048, double stageHeight = 1536);
  ~Runtime() override;

  // Logic for every instance of a class: sets its frame actions and behaviour. A class that the
  // library lacks is reported (its instances are empty clips that still run the logic).
  void bind(const std::string& className, Binder b);
  std::shared_ptr<DisplayObject> make(const std::string& symbol) override;
  // Makes the outermost clip, the stage, and enters its frame 1.
  std::shared_ptr<Clip> setRoot(const std::string& symbol);

  // Wrong names met while logic binds and runs: a bound class that no symbol has, a frame action
  // or go-to on a label or frame that the timeline lacks, a child that no placement names. Each
  // is kept once, in the order found, and handed to `onProblem` when it is new.
  void report(const std::string& problem) override;
  const std::vector<std::string>& problems() const { return problems_; }
  std::function<void(const std::string&)> onProblem;
  Clip* root() const { return root_.get(); }

  void tick();
  std::uint64_t now() const { return tick_; }
  void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  // Per-frame handlers: attach a Handler for EventType::EnterFrame. They run once at the start of
  // every frame that the frame clock lets run (never while its rate is 0), before tweens and
  // clips move on; guarded and delivered like any handler.
  EventEmitter& frames() { return frames_; }

  // Touch input at stage coordinates, hit-tested by drawn shape.
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // Touch input aimed at an element (the driver's PATH form).
  void pointerDownOn(DisplayObject& target, Point p);
  void pointerUpOn(DisplayObject& target, Point p);
  // Capture, target and bubble phases along the target's chain of holders.
  void dispatch(DisplayObject& target, EventType type, Point p);
  // Drag: the element follows the pointer keeping the offset it had when the drag began.
  void startDrag(DisplayObject& d);
  void stopDrag();
  Point pointer() const { return pointer_; }

  TweenSet& tweens() { return tweens_; }
  SoundSystem& sound() { return sound_; }
  FrameClock& clock() { return clock_; }
  Trace& trace() { return trace_; }
  const Library& library() const { return library_; }
  double stageWidth() const { return stageWidth_; }
  double stageHeight() const { return stageHeight_; }
  // Elements that this runtime made and that are still alive, wherever they are held (the display
  // tree, handlers, tweens, behaviours): what a screen costs, and where a leak shows.
  std::size_t liveElements();
  // Every element made and still alive, as weak references: a check may hold on to them past the
  // runtime's end to see that the whole tree went with it.
  const std::vector<std::weak_ptr<DisplayObject>>& madeElements();
  // Stage hit test for code (`hitTestPoint` on the tree); null where nothing touchable lies.
  DisplayObject* targetAt(Point p);

  // Frames of a clip that logic is about to show (a screen after a fade or a break, a vehicle
  // after its drive-off, a clip about to play): a window's renderer takes them and rasterizes
  // their drawings ahead on its threads, so they are exact when they first show. Only the clip
  // and its frames are named; what they draw comes from the library. Nothing else reads them:
  // the logic and its trace are the same with or without a renderer that takes them.
  struct Foreseen {
    std::weak_ptr<const DisplayObject> holder;
    int first = 1, last = 1;
  };
  void foresee(const DisplayObject& holder, int first, int last);
  // What was foreseen since the last call, oldest first.
  std::vector<Foreseen> takeForeseen() { return std::exchange(foreseen_, {}); }
  // Kept untaken (headless, nothing takes them): the latest few.
  static constexpr std::size_t kForeseen = 16;

 private:
  void advanceClips();

  const Library& library_;
  ArtShapes* shapes_;
  Trace& trace_;
  TweenSet tweens_;
  SoundSystem sound_;
  FrameClock clock_;
  double stageWidth_, stageHeight_;
  std::unordered_map<std::string, Binder> binders_;
  std::shared_ptr<Clip> root_;
  std::uint64_t tick_ = 0;
  std::vector<std::function<void()>> posted_;
  EventEmitter frames_;
  std::weak_ptr<DisplayObject> downOn_;
  std::weak_ptr<DisplayObject> dragged_;
  Point dragOffset_;
  Point pointer_;
  std::vector<std::shared_ptr<Clip>> scratch_;
  std::vector<DisplayObject*> stack_;
  std::vector<std::string> problems_;
  std::unordered_set<std::string> problemSet_;
  std::vector<std::weak_ptr<DisplayObject>> made_;
  std::size_t madeAfterPrune_ = 0;
  std::vector<Foreseen> foreseen_;
};

}  // namespace rg
