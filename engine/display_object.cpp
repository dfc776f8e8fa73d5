/*
 * Keeps one node of the display tree: its transform and look, its ordered children, and the
 * geometry and touch queries over its subtree. Setters store a value, draw a fresh serial from the
 * root and stamp it on the node and its chain of holders, so a change deep down shows at the top.
 * Child edits go through the same marking and keep the parent pointers in step with the owning
 * vector. Queries walk downwards, multiplying each child's local matrix onto the one passed in,
 * with masks cutting what can be seen or hit.
 */
#include "engine/display_object.h"

#include <algorithm>

#include "engine/clip.h"
#include "engine/symbol.h"

namespace rg {

DisplayObject::~DisplayObject() {
  for (auto& c : children_) c->parent_ = nullptr;
}

// The cast is unchecked: an element constructed with Kind::Clip must really be a Clip.
Clip* DisplayObject::asClip() {
  return kind_ == Kind::Clip ? static_cast<Clip*>(this) : nullptr;
}

const Clip* DisplayObject::asClip() const {
  return kind_ == Kind::Clip ? static_cast<const Clip*>(this) : nullptr;
}

std::uint64_t DisplayObject::nextSerial(std::uint64_t atLeast) const {
  // The root's serial is the largest of its tree: every mark reaches it.
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  // With the root at 7 and `atLeast` at 12 the result is 13, above both.
  return std::max(top->changeSerial(), atLeast) + 1;
}

void DisplayObject::markHolders(std::uint64_t s) {
  // Holders get only `inner_`: their own place and look did not change, so their ownSerial stays
  // as it was.
  for (DisplayObject* p = parent_; p; p = p->parent_) p->inner_ = s;
}

void DisplayObject::markPlace() {
  const std::uint64_t s = nextSerial();
  // `inner_` is left alone, because moving an element changes nothing in its own units;
  // contentSerial therefore holds still while it moves.
  placed_ = s;
  markHolders(s);
}

void DisplayObject::markLook() {
  const std::uint64_t s = nextSerial();
  look_ = inner_ = s;
  markHolders(s);
}

void DisplayObject::markChildren() {
  const std::uint64_t s = nextSerial();
  // `look_` stays put here: a changed child list counts as content, not as this element's own
  // look.
  inner_ = s;
  markHolders(s);
}

void DisplayObject::setX(double v) {
  if (v == x_) return;
  x_ = v;
  markPlace();
}

void DisplayObject::setY(double v) {
  if (v == y_) return;
  y_ = v;
  markPlace();
}

void DisplayObject::setScaleX(double v) {
  if (v == scaleX_) return;
  scaleX_ = v;
  markPlace();
}

void DisplayObject::setScaleY(double v) {
  if (v == scaleY_) return;
  scaleY_ = v;
  markPlace();
}

void DisplayObject::setRotation(double v) {
  if (v == rotation_) return;
  rotation_ = v;
  markPlace();
}

void DisplayObject::setTransform(double x, double y, double scaleX, double scaleY,
                                 double rotation) {
  if (x == x_ && y == y_ && scaleX == scaleX_ && scaleY == scaleY_ && rotation == rotation_) {
    return;
  }
  x_ = x, y_ = y, scaleX_ = scaleX, scaleY_ = scaleY, rotation_ = rotation;
  markPlace();
}

void DisplayObject::setAlpha(double v) {
  if (v == alpha_) return;
  alpha_ = v;
  markLook();
}

void DisplayObject::setColor(const ColorTransform& c) {
  if (c == color_) return;
  color_ = c;
  markLook();
}

void DisplayObject::setMask(const std::shared_ptr<DisplayObject>& m) {
  // Compared before the assignment below overwrites the old mask. Replacing an expired mask with
  // null counts as no change.
  const bool same = m == mask_.lock();  // a mask that is gone masks nothing
  mask_ = m;
  if (!same) markLook();
}

void DisplayObject::setIsMask(bool on) {
  if (on == isMask_) return;
  isMask_ = on;
  markLook();
}

double DisplayObject::get(Prop p) const {
  switch (p) {
    case Prop::X:
      return x_;
    case Prop::Y:
      return y_;
    case Prop::ScaleX:
      return scaleX_;
    case Prop::ScaleY:
      return scaleY_;
    case Prop::Rotation:
      return rotation_;
    case Prop::Alpha:
      return alpha_;
    case Prop::Brightness:
      return color_.brightnessValue();
    default:
      return 0;
  }
}

void DisplayObject::set(Prop p, double v) {
  switch (p) {
    case Prop::X:
      setX(v);
      break;
    case Prop::Y:
      setY(v);
      break;
    case Prop::ScaleX:
      setScaleX(v);
      break;
    case Prop::ScaleY:
      setScaleY(v);
      break;
    case Prop::Rotation:
      setRotation(v);
      break;
    case Prop::Alpha:
      setAlpha(v);
      break;
    case Prop::Brightness:
      // This replaces the whole colour transform, so any other colour set before is lost.
      setColor(ColorTransform::brightness(v));
      break;
    default:
      break;
  }
}

std::shared_ptr<DisplayObject> DisplayObject::child(const std::string& childName) const {
  for (const auto& c : children_) {
    if (c->name == childName) return c;
  }
  return nullptr;
}

namespace {

// Follows a dotted path; `broke` learns the holder and name where it ended short.
std::shared_ptr<DisplayObject> follow(const DisplayObject* holder, const std::string& path,
                                      const DisplayObject** brokeAt, std::string* brokeOn) {
  std::shared_ptr<DisplayObject> at;
  std::size_t start = 0;
  // `<=` lets a path that is empty or ends in a dot look up one empty name. For "a.b" the first
  // pass takes "a" and moves `start` to 2; the second finds no dot, takes "b" and stops.
  while (start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    std::string part =
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    at = holder->child(part);
    if (!at) {
      if (brokeAt) *brokeAt = holder;
      if (brokeOn) *brokeOn = std::move(part);
      return nullptr;
    }
    // A plain pointer is enough: the tree owns the holder, even after `at` moves on.
    holder = at.get();
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

}  // namespace

std::shared_ptr<DisplayObject> DisplayObject::find(const std::string& path) const {
  return follow(this, path, nullptr, nullptr);
}

std::shared_ptr<DisplayObject> DisplayObject::lookup(const std::string& path) const {
  const DisplayObject* brokeAt = nullptr;
  std::string brokeOn;
  auto found = follow(this, path, &brokeAt, &brokeOn);
  if (!found && brokeAt) {
    if (const Clip* c = brokeAt->asClip()) c->reportMissingChild(brokeOn);
  }
  return found;
}

void DisplayObject::addChild(std::shared_ptr<DisplayObject> c) {
  addChildAt(std::move(c), children_.size());
}

void DisplayObject::addChildAt(std::shared_ptr<DisplayObject> c, std::size_t index) {
  if (!c || c.get() == this) return;
  // Detach before clamping: within the same holder the removal shortens the list. Moving the first
  // of three children to index 3 leaves two, so the index becomes 2, the top. The parameter `c`
  // keeps the child alive meanwhile.
  if (c->parent_) c->parent_->removeChild(c.get());
  c->parent_ = this;
  index = std::min(index, children_.size());
  // It may come from another tree: its serial must outgrow both trees' for what shows it now.
  const std::uint64_t s = nextSerial(c->changeSerial());
  c->placed_ = s;
  inner_ = s;
  markHolders(s);
  children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(c));
}

void DisplayObject::insertTimelineChild(std::shared_ptr<DisplayObject> c, int depth) {
  c->timelineDepth = depth;
  // Above every timeline child of a lower layer, below the first of a higher one.
  std::size_t at = children_.size();
  // Children added by code have depth -1 and never stop the search. With depths 0, -1, 3, a new
  // child of depth 2 goes to index 2, above the code's child.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->timelineDepth > depth) {
      at = i;
      break;
    }
  }
  addChildAt(std::move(c), at);
}

std::shared_ptr<DisplayObject> DisplayObject::removeChild(DisplayObject* c) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == c; });
  if (it == children_.end()) return nullptr;
  // Taken before the erase, since the vector may hold the last reference.
  auto keep = *it;
  children_.erase(it);
  keep->parent_ = nullptr;
  markChildren();
  return keep;
}

void DisplayObject::removeAllChildren() {
  if (children_.empty()) return;
  auto gone = std::move(children_);
  children_.clear();
  for (auto& c : gone) c->parent_ = nullptr;
  markChildren();
}

int DisplayObject::indexOf(const DisplayObject* c) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == c) return int(i);
  }
  return -1;
}

void DisplayObject::toTop(DisplayObject* c) {
  const int at = indexOf(c);
  if (at < 0 || std::size_t(at) + 1 == children_.size()) return;
  // Rotating keeps the order of the others: moving b in a, b, c, d gives a, c, d, b.
  std::rotate(children_.begin() + at, children_.begin() + at + 1, children_.end());
  markChildren();
}

void DisplayObject::toBottom(DisplayObject* c) {
  const int at = indexOf(c);
  // Covers both a stranger (-1) and a child already at the bottom (0).
  if (at <= 0) return;
  std::rotate(children_.begin(), children_.begin() + at, children_.begin() + at + 1);
  markChildren();
}

bool DisplayObject::onStage() const {
  const DisplayObject* at = this;
  while (at->parent_) at = at->parent_;
  return at->isStage_;
}

Affine DisplayObject::worldMatrix() const {
  Affine m = localMatrix();
  // Each holder's matrix goes on the left, so the innermost transform applies first.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::boundsIn(const Affine& toSpace) const {
  Rect r = toSpace.apply(ownBounds());
  for (const auto& c : children_) {
    // Only children are skipped, so asking a mask itself for its bounds still works, as visibleIn
    // needs.
    if (c->isMask_) continue;
    r.include(c->boundsIn(toSpace * c->localMatrix()));
  }
  return r;
}

Rect DisplayObject::visibleIn(const Affine& toStage) const {
  Rect r = toStage.apply(ownBounds());
  for (const auto& c : children_) {
    if (!c->isMask_) r.include(c->visibleIn(toStage * c->localMatrix()));
  }
  // Cut last, because the mask clips the children too. Mask bounds are in stage units, so
  // `toStage` must map to the stage.
  if (auto mk = mask_.lock()) r = r.intersect(mk->stageBounds());
  return r;
}

Rect DisplayObject::visibleStageBounds() const {
  Rect r = visibleIn(worldMatrix());
  // visibleIn has applied this element's own mask and those below; only the holders' remain.
  for (const DisplayObject* p = parent_; p && !r.empty(); p = p->parent_) {
    if (auto mk = p->mask_.lock()) r = r.intersect(mk->stageBounds());
  }
  return r;
}

bool DisplayObject::hitTestPoint(Point stage, bool shapeFlag) const {
  const Affine m = worldMatrix();
  // The bounds test ignores clipping by masks; the shape test below honours them.
  if (!shapeFlag) return boundsIn(m).contains(stage);
  return hitSubtree(stage, m);
}

bool DisplayObject::maskCovers(Point stage) const {
  auto mk = mask_.lock();
  // A mask is never hit itself, but its drawn shape decides what of this element can be.
  return !mk || mk->hitSubtree(stage, mk->worldMatrix(), true);
}

bool DisplayObject::hitSubtree(Point stage, const Affine& m, bool asMask) const {
  if (isMask_ && !asMask) return false;
  if (!maskCovers(stage)) return false;
  // A scale of 0 has no inverse, so such an element's own drawing cannot be hit.
  if (!ownBounds().empty() && m.invertible() && ownHit(m.inverse().apply(stage))) return true;
  for (const auto& c : children_) {
    // `asMask` is not passed on: a mask nested inside a mask's shape adds nothing to it.
    if (c->hitSubtree(stage, m * c->localMatrix())) return true;
  }
  return false;
}

DisplayObject* DisplayObject::hitTarget(Point stage, DisplayObject** touched) {
  DisplayObject* drawing = nullptr;
  DisplayObject* t = hitTargetIn(stage, worldMatrix(), drawing);
  if (touched) *touched = drawing;
  return t;
}

// Returns the deepest eligible target; `touched` is the drawing hit (null where nothing of the
// subtree was), so that a holder takes touches on drawings and on children that may not be
// targets.
DisplayObject* DisplayObject::hitTargetIn(Point stage, const Affine& m, DisplayObject*& touched) {
  touched = nullptr;
  // Neither a control nor a holder of any: the touch goes through to what lies under it.
  if (isMask_ || (!mouseEnabled && !mouseChildren)) return nullptr;
  // What cannot be seen takes no touch, but for touch areas, drawn to be unseen.
  if (!(alpha_ * color_.am > 0) && !(symbol_ && symbol_->hitArea)) return nullptr;
  if (!maskCovers(stage)) return nullptr;
  // A part of its holder can still report a drawing as touched, but leaves the target to the
  // holder.
  const bool eligible = mouseEnabled && !partOfHolder();
  // Last child first, since it is drawn on top.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject* c = it->get();
    DisplayObject* childTouched = nullptr;
    DisplayObject* t = c->hitTargetIn(stage, m * c->localMatrix(), childTouched);
    if (!childTouched) continue;
    // With `mouseChildren` off, a child's target is dropped and this element may take the touch
    // instead.
    if (t && mouseChildren) {
      touched = childTouched;
      return t;
    }
    // Not a target itself: what it draws, and no control of it, lets the touch through.
    if (!mouseEnabled) continue;
    touched = childTouched;
    // A null target with `touched` set tells the holder that something was hit, so it may claim
    // the touch itself.
    return eligible ? this : nullptr;
  }
  // Tested after the children, which lie above the element's own drawing.
  if (mouseEnabled && !ownBounds().empty() && m.invertible() && ownHit(m.inverse().apply(stage))) {
    touched = this;
    return eligible ? this : nullptr;
  }
  return nullptr;
}

}  // namespace rg
