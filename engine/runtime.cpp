#include "engine/runtime.h"

namespace rg {

Runtime::Runtime(const Library& library, SoundBackend& sound, ArtShapes* shapes, Trace& trace,
                 std::string assetsDir, double stageWidth, double stageHeight)
    : library_(library),
      shapes_(shapes),
      trace_(trace),
      sound_(sound, std::move(assetsDir), &trace),
      stageWidth_(stageWidth),
      stageHeight_(stageHeight) {}

Runtime::~Runtime() {
  // Tear the tree down before the tween set and sound system it may still reference.
  tweens_.cancelAll();
  // Resetting here lets the tree's destructors run while every member still exists; by declaration
  // order, frames_ and posted_ would otherwise go first.
  root_.reset();
}

void Runtime::bind(const std::string& className, Binder b) {
  if (!library_.find(className)) {
    report("bind: class '" + className + "' names no symbol in the library");
  }
  binders_[className] = std::move(b);
}

void Runtime::report(const std::string& problem) {
  // The text is recorded before onProblem runs, so a callback that reports the same text again
  // returns here.
  if (!problemSet_.insert(problem).second) return;
  problems_.push_back(problem);
  if (onProblem) onProblem(problem);
}

std::shared_ptr<DisplayObject> Runtime::make(const std::string& symbolName) {
  const Symbol* sym = library_.find(symbolName);
  std::shared_ptr<DisplayObject> made;
  if (!sym) {
    // Missing symbols still get an empty clip, so logic bound to the class keeps working.
    auto it = binders_.find(symbolName);
    // Null comes back only when the name has neither a symbol nor a binder.
    if (it == binders_.end()) return nullptr;
    auto c = std::make_shared<Clip>(nullptr, this);
    it->second(*c);
    made = c;
  } else if (sym->kind == SymbolKind::Art) {
    made = std::make_shared<Picture>(sym, shapes_);
  } else if (sym->kind == SymbolKind::Text) {
    made = std::make_shared<TextField>(sym);
  } else {
    auto c = std::make_shared<Clip>(sym, this);
    // Binders run for clips alone, and before make returns, so the caller has not yet placed the
    // clip in a holder.
    if (auto it = binders_.find(symbolName); it != binders_.end()) it->second(*c);
    made = c;
  }
  made->bornTick = tick_;
  // Elements that have gone are dropped from the list once it has doubled, so it stays in
  // proportion to what is alive.
  if (made_.size() >= 2 * madeAfterPrune_ + 256) madeElements();
  made_.push_back(made);
  return made;
}

// Pruning also sets the next threshold used by make: with 100 elements left alive, the next prune
// comes at 456 entries.
const std::vector<std::weak_ptr<DisplayObject>>& Runtime::madeElements() {
  std::erase_if(made_, [](const auto& w) { return w.expired(); });
  madeAfterPrune_ = made_.size();
  return made_;
}

std::size_t Runtime::liveElements() {
  return madeElements().size();
}

std::shared_ptr<Clip> Runtime::setRoot(const std::string& symbol) {
  auto made = make(symbol);
  // A symbol that yields no clip leaves root_ as it was; the empty clip below is used only if
  // there is still no root.
  if (made && made->asClip()) root_ = std::static_pointer_cast<Clip>(made);
  if (!library_.find(symbol)) report("stage: symbol '" + symbol + "' is not in the library");
  if (!root_) root_ = std::make_shared<Clip>(nullptr, this);
  root_->markStage();
  // root_ is already set, so logic that runs on entering the first frame can reach the stage
  // through root().
  root_->start();
  return root_;
}

void Runtime::foresee(const DisplayObject& holder, int first, int last) {
  if (first > last) return;
  if (foreseen_.size() >= kForeseen) foreseen_.erase(foreseen_.begin());
  foreseen_.push_back({holder.weak_from_this(), first, last});
}

void Runtime::tick() {
  ++tick_;
  trace_.setTick(tick_);
  // The queue is moved out first, so a function that posts another adds it to the next tick and
  // cannot disturb this loop.
  auto posted = std::move(posted_);
  posted_.clear();
  for (auto& fn : posted) fn();
  sound_.pump();
  // Posted functions and sound run on every tick; what follows waits for the frame clock.
  if (!clock_.frameDue()) return;
  if (frames_.listenerCount() > 0) {
    Event e;
    e.type = EventType::EnterFrame;
    frames_.emit(e);
  }
  tweens_.advance();
  advanceClips();
}

void Runtime::advanceClips() {
  if (!root_) return;
  // A snapshot: clips made during this frame start moving on the next one, and clips removed
  // during it stop moving at once.
  scratch_.clear();
  auto& stack = stack_;
  stack.clear();
  stack.push_back(root_.get());
  while (!stack.empty()) {
    DisplayObject* at = stack.back();
    stack.pop_back();
    if (Clip* c = at->asClip()) {
      if (c->isPlaying() && c->totalFrames() > 1) {
        // Shared ownership keeps a clip valid if an earlier clip's advance removes it from the
        // tree.
        scratch_.push_back(std::static_pointer_cast<Clip>(c->shared_from_this()));
      }
    }
    const auto& kids = at->children();
    // Pushing in reverse makes the first child pop first, so a holder comes before its children
    // and siblings keep their order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
  }
  auto clips = std::move(scratch_);
  scratch_.clear();
  for (auto& c : clips) {
    // Handlers earlier in this tick may have made clips that the snapshot includes. One made
    // during tick 8 is skipped in tick 8 and may move from tick 9.
    if (c->bornTick >= tick_ || !c->onStage()) continue;
    c->advance();
  }
  // Dropping the references now lets removed clips be freed instead of lingering until the next
  // frame.
  clips.clear();
  scratch_ = std::move(clips);  // keep the capacity
}

DisplayObject* Runtime::targetAt(Point p) {
  if (!root_) return nullptr;
  // Beside the stage (the margins of a wide or tall screen, where its scene goes on) a touch
  // reaches the stage alone: what lies there, off the stage, is out of reach.
  if (!(p.x >= 0 && p.y >= 0 && p.x <= stageWidth_ && p.y <= stageHeight_)) return root_.get();
  DisplayObject* t = root_->hitTarget(p);
  return t ? t : root_.get();
}

void Runtime::dispatch(DisplayObject& target, EventType type, Point p) {
  // The path is fixed before delivery; holding it keeps every element alive while handlers run.
  std::vector<std::shared_ptr<DisplayObject>> path;
  for (DisplayObject* at = &target; at; at = at->parent()) path.push_back(at->shared_from_this());
  Event e;
  e.type = type;
  e.target = &target;
  e.stageX = p.x;
  e.stageY = p.y;
  e.phase = Phase::Capture;
  // For a button in a panel in the root, path is button, panel, root: capture visits 2 then 1, the
  // target is 0, and bubbling visits 1 then 2.
  for (std::size_t i = path.size(); i-- > 1;) {
    e.currentTarget = path[i].get();
    path[i]->deliver(e, true);
    if (e.propagationStopped) return;
  }
  e.phase = Phase::Target;
  e.currentTarget = path[0].get();
  path[0]->deliver(e, false);
  if (e.propagationStopped) return;
  e.phase = Phase::Bubble;
  for (std::size_t i = 1; i < path.size(); ++i) {
    e.currentTarget = path[i].get();
    path[i]->deliver(e, false);
    if (e.propagationStopped) return;
  }
}

void Runtime::pointerDown(Point p) {
  if (DisplayObject* t = targetAt(p)) pointerDownOn(*t, p);
}

void Runtime::pointerDownOn(DisplayObject& target, Point p) {
  pointer_ = p;
  downOn_ = target.weak_from_this();
  dispatch(target, EventType::PointerDown, p);
}

void Runtime::pointerMove(Point p) {
  pointer_ = p;
  if (auto d = dragged_.lock()) {
    Point local = p;
    if (DisplayObject* holder = d->parent()) local = holder->worldMatrix().inverse().apply(p);
    d->setX(local.x - dragOffset_.x);
    d->setY(local.y - dragOffset_.y);
  }
  if (DisplayObject* t = targetAt(p)) dispatch(*t, EventType::PointerMove, p);
}

void Runtime::pointerUp(Point p) {
  if (DisplayObject* t = targetAt(p)) pointerUpOn(*t, p);
}

void Runtime::pointerUpOn(DisplayObject& target, Point p) {
  pointer_ = p;
  auto keep = target.shared_from_this();
  auto downOn = downOn_.lock();
  // Cleared before handlers run, so one press gives at most one click.
  downOn_.reset();
  dispatch(target, EventType::PointerUp, p);
  // A click needs the very same element at press and release; a shared holder is not enough.
  if (downOn.get() == &target) dispatch(target, EventType::Click, p);
}

void Runtime::startDrag(DisplayObject& d) {
  dragged_ = d.weak_from_this();
  Point local = pointer_;
  if (DisplayObject* holder = d.parent()) local = holder->worldMatrix().inverse().apply(pointer_);
  dragOffset_ = {local.x - d.x(), local.y - d.y()};
}

void Runtime::stopDrag() {
  dragged_.reset();
}

}  // namespace rg
