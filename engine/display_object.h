#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/tweenable.h"

namespace rg {

class Canvas;
class Clip;
struct Symbol;

// A node of the display tree. Parents own their children; everything else holds observers or
// weak references, so a discarded element can never be reached through a stale pointer.
class DisplayObject : public EventEmitter,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
 public:
  // Particles: emitters and their renderer. Other: any leaf of a class of its own (a mesh...).
  // Every leaf draws through `draw`, whatever its kind.
  enum class Kind { Clip, Picture, Text, Particles, Other };

  DisplayObject(Kind kind, const Symbol* symbol) : kind_(kind), symbol_(symbol) {}
  // Children that outlive their holder (held elsewhere for the rest of a frame) are left
  // without one, never with a pointer to freed memory.
  ~DisplayObject() override;

  Kind kind() const { return kind_; }
  const Symbol* symbol() const { return symbol_; }
  Clip* asClip();
  const Clip* asClip() const;

  std::string name;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  ColorTransform color;
  // May be the target of a touch. Off, the element's own drawings (and its anonymous ones) let
  // touches through to what lies under them; its controls still take theirs.
  bool mouseEnabled = true;
  bool mouseChildren = true;  // children may be targets
  // A display element whose drawn shape clips this one; it is drawn only as a stencil.
  std::weak_ptr<DisplayObject> mask;
  bool isMask = false;

  // Tweenable
  double get(Prop p) const override;
  void set(Prop p, double v) override;

  // Tree
  DisplayObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  std::shared_ptr<DisplayObject> child(const std::string& childName) const;
  // Dotted chain of instance names, e.g. "calosc.samochod.btn_kolo1".
  std::shared_ptr<DisplayObject> find(const std::string& path) const;
  // `find` for logic that relies on the name: where the chain breaks at a clip whose timeline
  // places no child of that name at all (on any frame), the wrong name is reported. Children that
  // code adds are looked for with `find`.
  std::shared_ptr<DisplayObject> lookup(const std::string& path) const;
  void addChild(std::shared_ptr<DisplayObject> c);
  void addChildAt(std::shared_ptr<DisplayObject> c, std::size_t index);
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* c);
  void removeAllChildren();
  int indexOf(const DisplayObject* c) const;
  void toTop(DisplayObject* c);
  void toBottom(DisplayObject* c);
  bool onStage() const;  // reaches a root that the runtime marked as the stage
  void markStage() { isStage_ = true; }

  // Geometry
  Affine localMatrix() const { return Affine::compose(x, y, scaleX, scaleY, rotation); }
  Affine worldMatrix() const;
  // Bounds of this element and its children in the space that `toSpace` maps local space into.
  Rect boundsIn(const Affine& toSpace) const;
  Rect stageBounds() const { return boundsIn(worldMatrix()); }
  // Stage bounds of what can be seen of this element: every part shown through a mask (this
  // element, any child, any holder) cut to that mask's painted stage bounds.
  Rect visibleStageBounds() const;
  // Does the drawn shape (or, with shapeFlag false, the bounds) cover the stage point?
  bool hitTestPoint(Point stage, bool shapeFlag = true) const;
  // Own drawing's local bounds (no children); empty for pure holders.
  virtual Rect ownBounds() const { return {}; }
  // Own drawing covers the local point.
  virtual bool ownHit(Point /*local*/) const { return false; }
  // Draws the element's own content (not its children) onto `canvas`: `m` maps its own units to
  // the canvas's pixels, `c` is its colour transform with its holders' and its alpha applied.
  // Holders draw nothing of their own; a new kind of leaf overrides this and `ownBounds`.
  virtual void draw(Canvas& /*canvas*/, const Affine& /*m*/, const ColorTransform& /*c*/) const {}
  // Part of its holder's look rather than a control of its own: a touch on it goes to the holder.
  virtual bool partOfHolder() const { return false; }

  // The deepest element under a stage point that may be a touch target, or null. `touched`, where
  // given, is set to the drawing the point lands on, target or not (null where none). An element
  // at alpha 0 (or whose colour's alpha is 0) is passed over with its children, unless its symbol
  // is a touch area (`hitArea`).
  DisplayObject* hitTarget(Point stage, DisplayObject** touched = nullptr);

  // Serial number of the tick in which the element was made (set by the runtime).
  std::uint64_t bornTick = 0;

 protected:
  void insertTimelineChild(std::shared_ptr<DisplayObject> c, int depth);
  int timelineDepth = -1;  // layer index for children placed by a timeline, -1 for code's own

 private:
  Rect visibleIn(const Affine& toStage) const;
  bool hitSubtree(Point stage, const Affine& m, bool asMask = false) const;
  bool maskCovers(Point stage) const;
  DisplayObject* hitTargetIn(Point stage, const Affine& m, DisplayObject*& touched);

  Kind kind_;
  const Symbol* symbol_;
  DisplayObject* parent_ = nullptr;  // observer; the parent owns this
  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool isStage_ = false;
};

}  // namespace rg
