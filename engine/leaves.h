#pragma once

#include <string>

#include "engine/display_object.h"
#include "engine/symbol.h"

namespace rg {

// Answers questions about SVG drawings without drawing them: their size and their shape.
class ArtShapes {
 public:
  virtual ~ArtShapes() = default;
  // Size of the drawing in its own units; empty when the file is missing or broken.
  virtual Rect extent(const std::string& svg) = 0;
  // Is the point (in the drawing's own units) covered by paint?
  virtual bool covers(const std::string& svg, Point p) = 0;
  // Why the drawing's extent is empty, when its reader knows more than "missing or broken" (it
  // is a pipe, too large, would cost too much): the end of a problem line, else empty.
  virtual std::string problem(const std::string&) { return {}; }
};

// A drawing from the library: a leaf that is never a touch target itself.
class Picture : public DisplayObject {
 public:
  Picture(const Symbol* symbol, ArtShapes* shapes)
      : DisplayObject(Kind::Picture, symbol), shapes_(shapes) {}
  Rect ownBounds() const override { return symbol() ? symbol()->bounds : Rect{}; }
  bool ownHit(Point local) const override;
  void draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const override;
  // An anonymous drawing is part of its holder's look; a named one is a control of its own.
  bool partOfHolder() const override { return name.empty(); }
  const std::string& svg() const { return symbol()->svg; }

 private:
  ArtShapes* shapes_;  // observer; outlives the display tree
};

// A dynamic text field, as the break's status field.
class TextField : public DisplayObject {
 public:
  explicit TextField(const Symbol* symbol)
      : DisplayObject(Kind::Text, symbol), text_(symbol ? symbol->text.value : std::string{}) {}
  Rect ownBounds() const override;
  bool ownHit(Point local) const override { return ownBounds().contains(local); }
  void draw(Canvas& canvas, const Affine& m, const ColorTransform& c) const override;
  const TextStyle& style() const;

  // The words shown; new words mark the field changed.
  const std::string& text() const { return text_; }
  void setText(std::string value);

 private:
  std::string text_;
};

}  // namespace rg
