#pragma once

#include <algorithm>
#include <cstdint>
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

// A node of the display tree. Parents own their children (shared_ptr); everything else holds
// observers or weak references, so a discarded element can never be reached through a stale
// pointer. Used on the logic's thread only.
//
// What decides how it looks (place, scale, turn, alpha, colour, mask, children, a leaf's content)
// is set through setters, which mark the element and its holders up to the root as changed: each
// mark is a change serial, larger than any serial of the element's tree before it. Drawing, its
// caches and the window's frame skipping compare serials instead of looking at the tree. A setter
// given the value the element holds marks nothing.
class DisplayObject : public EventEmitter,
                      public Tweenable,
                      public std::enable_shared_from_this<DisplayObject> {
 public:
  // Particles: emitters and their renderer. Other: any leaf of a class of its own (a mesh...).
  // Every leaf draws through `draw`, whatever its kind.
  enum class Kind { Clip, Picture, Text, Particles, Other };

  // Makes an element of `kind` for `symbol` (null for one made by code); the library owns the
  // symbol and outlives it.
  DisplayObject(Kind kind, const Symbol* symbol) : kind_(kind), symbol_(symbol) {}
  // Children that outlive their holder (held elsewhere for the rest of a frame) are left
  // without one, never with a pointer to freed memory.
  ~DisplayObject() override;

  // What kind of element it is.
  Kind kind() const { return kind_; }
  // The library symbol it was made from, or null.
  const Symbol* symbol() const { return symbol_; }
  // Itself as a clip, or null for any other kind.
  Clip* asClip();
  const Clip* asClip() const;

  // Not drawn, so free fields: instance name, and whether touches may reach it.
  std::string name;
  // May be the target of a touch. Off, the element's own drawings (and its anonymous ones) let
  // touches through to what lies under them; its controls still take theirs.
  bool mouseEnabled = true;
  bool mouseChildren = true;  // children may be targets

  // Place in its holder's units (its origin's position).
  double x() const { return x_; }
  double y() const { return y_; }
  // Scale along its own axes; 1 is its own size.
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  // Turn in degrees, clockwise, about its origin.
  double rotation() const { return rotation_; }
  // Opacity, 0 to 1, applied under its holders'.
  double alpha() const { return alpha_; }
  // Each setter marks its place (or, for alpha, its look) changed when the value differs.
  void setX(double v);
  void setY(double v);
  void setScaleX(double v);
  void setScaleY(double v);
  // Sets both scales: one mark.
  void setScale(double v) { setTransform(x_, y_, v, v, rotation_); }
  void setRotation(double v);
  void setAlpha(double v);
  // Sets place, scale and turn together: one mark, or none when nothing differs.
  void setTransform(double x, double y, double scaleX, double scaleY, double rotation);
  // Its colour transform, applied under its holders'.
  const ColorTransform& color() const { return color_; }
  // Sets the colour transform; marks its look changed when it differs.
  void setColor(const ColorTransform& c);
  // The element whose drawn shape clips this one, or null. Held weakly: the mask belongs to its
  // own holder, and a mask that is gone masks nothing.
  std::shared_ptr<DisplayObject> mask() const { return mask_.lock(); }
  // Whether a mask clips it now.
  bool masked() const { return !mask_.expired(); }
  // Sets (or, with null, removes) the mask; marks its look changed.
  void setMask(const std::shared_ptr<DisplayObject>& m);
  // Whether it is drawn only as the stencil of what it masks, never by itself.
  bool isMask() const { return isMask_; }
  // Makes it a mask, or an element drawn by itself again; marks its look changed.
  void setIsMask(bool on);

  // Tweenable: reads a property (brightness from its colour transform).
  double get(Prop p) const override;
  // Tweenable: sets a property through its setter, so tweens mark what they move.
  void set(Prop p, double v) override;

  // Change serials, 0 until the first change; each grows with every change it covers.
  // Anything drawn of this element or inside it: what the window compares to skip a frame.
  std::uint64_t changeSerial() const { return std::max(placed_, inner_); }
  // Its own place in its holder: its transform, or its arrival in a holder.
  std::uint64_t placeSerial() const { return placed_; }
  // Its own place and look, not its children's: along a chain of holders, the largest of these
  // tells whether anything decides a leaf's pixels differently.
  std::uint64_t ownSerial() const { return std::max(placed_, look_); }
  // Its look and everything inside it, in its own units (alpha, colour, mask, a leaf's content,
  // its children and theirs), not its own place.
  std::uint64_t contentSerial() const { return inner_; }

  // Its holder, or null for a root (observer: the holder owns this).
  DisplayObject* parent() const { return parent_; }
  // Its children, bottom first.
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  // The first child of that instance name, or null.
  std::shared_ptr<DisplayObject> child(const std::string& childName) const;
  // Follows a dotted chain of instance names, e.g. "calosc.samochod.btn_kolo1"; null if broken.
  std::shared_ptr<DisplayObject> find(const std::string& path) const;
  // `find` for logic that relies on the name: where the chain breaks at a clip whose timeline
  // places no child of that name at all (on any frame), the wrong name is reported. Children that
  // code adds are looked for with `find`.
  std::shared_ptr<DisplayObject> lookup(const std::string& path) const;
  // Adds a child on top, taking it from any holder it had. Adding, removing and reordering
  // children mark this element; a child that arrives is marked as placed anew.
  void addChild(std::shared_ptr<DisplayObject> c);
  // Adds a child at `index` from the bottom (clamped to the top).
  void addChildAt(std::shared_ptr<DisplayObject> c, std::size_t index);
  // Takes a child out; returns it, or null when it was not a child.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* c);
  // Takes every child out.
  void removeAllChildren();
  // A child's place from the bottom, or -1.
  int indexOf(const DisplayObject* c) const;
  // Moves a child to the top, or to the bottom, of its siblings.
  void toTop(DisplayObject* c);
  void toBottom(DisplayObject* c);
  // Whether it reaches a root that the runtime marked as the stage.
  bool onStage() const;
  // Marks it as the stage (the runtime does, for its root).
  void markStage() { isStage_ = true; }

  // Maps its own units into its holder's.
  Affine localMatrix() const { return Affine::compose(x_, y_, scaleX_, scaleY_, rotation_); }
  // Maps its own units onto the stage.
  Affine worldMatrix() const;
  // Bounds of this element and its children in the space that `toSpace` maps local space into.
  Rect boundsIn(const Affine& toSpace) const;
  // Bounds of this element and its children on the stage.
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
  // Holders draw nothing of their own; a new kind of leaf overrides this and `ownBounds`, and
  // calls `contentChanged` whenever what it draws changes. Runs while a frame is drawn: it may
  // only read the element and call the canvas.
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
  // Adds a child placed by the timeline's layer `depth`: above the children of lower layers,
  // below the first of a higher one.
  void insertTimelineChild(std::shared_ptr<DisplayObject> c, int depth);
  int timelineDepth = -1;  // layer index for children placed by a timeline, -1 for code's own
  // Marks what the element draws as changed (its look, not its place): a leaf calls it when its
  // own content changes.
  void contentChanged() { markLook(); }

 private:
  Rect visibleIn(const Affine& toStage) const;
  bool hitSubtree(Point stage, const Affine& m, bool asMask = false) const;
  bool maskCovers(Point stage) const;
  DisplayObject* hitTargetIn(Point stage, const Affine& m, DisplayObject*& touched);
  // A serial larger than any of this element's tree and than `atLeast`.
  std::uint64_t nextSerial(std::uint64_t atLeast = 0) const;
  // Gives every holder up to the root the serial `s` for what lies inside it.
  void markHolders(std::uint64_t s);
  void markPlace();
  void markLook();
  void markChildren();

  Kind kind_;
  const Symbol* symbol_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  ColorTransform color_;
  std::weak_ptr<DisplayObject> mask_;
  bool isMask_ = false;
  DisplayObject* parent_ = nullptr;  // observer; the parent owns this
  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool isStage_ = false;
  // Change serials: of its own place; of its own look; of its look and all inside it.
  std::uint64_t placed_ = 0, look_ = 0, inner_ = 0;
};

}  // namespace rg
