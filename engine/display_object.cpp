#include "engine/display_object.h"

#include <algorithm>

#include "engine/clip.h"
#include "engine/symbol.h"

namespace rg {

DisplayObject::~DisplayObject() {
  for (auto& c : children_) c->parent_ = nullptr;
}

Clip* DisplayObject::asClip() {
  return kind_ == Kind::Clip ? static_cast<Clip*>(this) : nullptr;
}

const Clip* DisplayObject::asClip() const {
  return kind_ == Kind::Clip ? static_cast<const Clip*>(this) : nullptr;
}

double DisplayObject::get(Prop p) const {
  switch (p) {
    case Prop::X:
      return x;
    case Prop::Y:
      return y;
    case Prop::ScaleX:
      return scaleX;
    case Prop::ScaleY:
      return scaleY;
    case Prop::Rotation:
      return rotation;
    case Prop::Alpha:
      return alpha;
    case Prop::Brightness:
      return color.brightnessValue();
    default:
      return 0;
  }
}

void DisplayObject::set(Prop p, double v) {
  switch (p) {
    case Prop::X:
      x = v;
      break;
    case Prop::Y:
      y = v;
      break;
    case Prop::ScaleX:
      scaleX = v;
      break;
    case Prop::ScaleY:
      scaleY = v;
      break;
    case Prop::Rotation:
      rotation = v;
      break;
    case Prop::Alpha:
      alpha = v;
      break;
    case Prop::Brightness:
      color = ColorTransform::brightness(v);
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
  if (c->parent_) c->parent_->removeChild(c.get());
  c->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(c));
}

void DisplayObject::insertTimelineChild(std::shared_ptr<DisplayObject> c, int depth) {
  c->timelineDepth = depth;
  // Above every timeline child of a lower layer, below the first of a higher one.
  std::size_t at = children_.size();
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
  auto keep = *it;
  children_.erase(it);
  keep->parent_ = nullptr;
  return keep;
}

void DisplayObject::removeAllChildren() {
  auto gone = std::move(children_);
  children_.clear();
  for (auto& c : gone) c->parent_ = nullptr;
}

int DisplayObject::indexOf(const DisplayObject* c) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == c) return int(i);
  }
  return -1;
}

void DisplayObject::toTop(DisplayObject* c) {
  auto keep = removeChild(c);
  if (keep) {
    keep->parent_ = this;
    children_.push_back(std::move(keep));
  }
}

void DisplayObject::toBottom(DisplayObject* c) {
  auto keep = removeChild(c);
  if (keep) {
    keep->parent_ = this;
    children_.insert(children_.begin(), std::move(keep));
  }
}

bool DisplayObject::onStage() const {
  const DisplayObject* at = this;
  while (at->parent_) at = at->parent_;
  return at->isStage_;
}

Affine DisplayObject::worldMatrix() const {
  Affine m = localMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::boundsIn(const Affine& toSpace) const {
  Rect r = toSpace.apply(ownBounds());
  for (const auto& c : children_) {
    if (c->isMask) continue;
    r.include(c->boundsIn(toSpace * c->localMatrix()));
  }
  return r;
}

Rect DisplayObject::visibleIn(const Affine& toStage) const {
  Rect r = toStage.apply(ownBounds());
  for (const auto& c : children_) {
    if (!c->isMask) r.include(c->visibleIn(toStage * c->localMatrix()));
  }
  if (auto mk = mask.lock()) r = r.intersect(mk->stageBounds());
  return r;
}

Rect DisplayObject::visibleStageBounds() const {
  Rect r = visibleIn(worldMatrix());
  for (const DisplayObject* p = parent_; p && !r.empty(); p = p->parent_) {
    if (auto mk = p->mask.lock()) r = r.intersect(mk->stageBounds());
  }
  return r;
}

bool DisplayObject::hitTestPoint(Point stage, bool shapeFlag) const {
  const Affine m = worldMatrix();
  if (!shapeFlag) return boundsIn(m).contains(stage);
  return hitSubtree(stage, m);
}

bool DisplayObject::maskCovers(Point stage) const {
  auto mk = mask.lock();
  // A mask is never hit itself, but its drawn shape decides what of this element can be.
  return !mk || mk->hitSubtree(stage, mk->worldMatrix(), true);
}

bool DisplayObject::hitSubtree(Point stage, const Affine& m, bool asMask) const {
  if (isMask && !asMask) return false;
  if (!maskCovers(stage)) return false;
  if (!ownBounds().empty() && m.invertible() && ownHit(m.inverse().apply(stage))) return true;
  for (const auto& c : children_) {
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
  if (isMask || (!mouseEnabled && !mouseChildren)) return nullptr;
  // What cannot be seen takes no touch, but for touch areas, drawn to be unseen.
  if (!(alpha * color.am > 0) && !(symbol_ && symbol_->hitArea)) return nullptr;
  if (!maskCovers(stage)) return nullptr;
  const bool eligible = mouseEnabled && !partOfHolder();
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject* c = it->get();
    DisplayObject* childTouched = nullptr;
    DisplayObject* t = c->hitTargetIn(stage, m * c->localMatrix(), childTouched);
    if (!childTouched) continue;
    if (t && mouseChildren) {
      touched = childTouched;
      return t;
    }
    // Not a target itself: what it draws, and no control of it, lets the touch through.
    if (!mouseEnabled) continue;
    touched = childTouched;
    return eligible ? this : nullptr;
  }
  if (mouseEnabled && !ownBounds().empty() && m.invertible() && ownHit(m.inverse().apply(stage))) {
    touched = this;
    return eligible ? this : nullptr;
  }
  return nullptr;
}

}  // namespace rg
