#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/geometry.h"

typedef struct _cairo cairo_t;

namespace rg {

class ParsedDrawings;
class SvgStore;

// One SVG drawing. Its parsed form (librsvg's tree, some twenty times the file's size) is what
// rendering needs; a drawing read from a file whose root gives its size in pixels is not parsed
// until its first rendering, and may let the parsed form go again (release), to parse the file
// anew at its next rendering: only the drawings in use hold one. Rendering is only ever asked
// from the main thread.
class SvgDocument {
 public:
  // Null when the file is missing, is not a regular file of at most kMaxDrawingBytes, would cost
  // more than a drawing may (svg_cost.h), does not parse, or has no usable size; `why` then says
  // which, as the end of a problem line ("is missing or broken").
  static std::unique_ptr<SvgDocument> open(const std::string& path, std::string* why = nullptr);
  // From memory: kept parsed for as long as it lives.
  static std::unique_ptr<SvgDocument> parse(const std::string& text, std::string* why = nullptr);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  // Size in the drawing's own units (its width and height, else its viewBox); never empty.
  double width() const { return width_; }
  double height() const { return height_; }
  Rect extent() const { return {0, 0, width_, height_}; }
  // Paints the drawing into `cr` with one own unit = `scale` pixels, its (0, 0) at (dx, dy).
  // False when it cannot: its body does not parse (only its root was read at first), its file,
  // read again, has changed, or librsvg fails. It is then broken for good: it never reads its
  // file again, and its store is told once.
  bool render(cairo_t* cr, double scale, double dx, double dy) const;
  // Times it was rendered, for tests of what rendering costs.
  std::uint64_t renders() const { return renders_; }

  // Whether it draws under a filter (a blur): its cost does not shrink with the pixels asked of
  // it, so it is rasterized whole, never a band of rows at a time.
  bool filtered() const { return filtered_; }

  // Lets the parsed form go, when there is a file to read it again from.
  void release() const;
  bool parsed() const { return handle_ != nullptr; }
  // What the parsed form holds, about.
  std::size_t parsedBytes() const { return parsedBytes_; }

 private:
  friend class SvgStore;
  struct Handle;
  SvgDocument(std::unique_ptr<Handle> h, double w, double h2, std::size_t textBytes);
  static std::unique_ptr<Handle> handleOf(const std::string& text, double& w, double& h);
  // The parsed form read again from the file, or why not.
  bool reparse(std::string& why) const;
  void broken(const std::string& why) const;
  mutable std::unique_ptr<Handle> handle_;
  double width_;
  double height_;
  std::size_t parsedBytes_;
  bool filtered_ = false;
  mutable bool broken_ = false;
  mutable std::uint64_t renders_ = 0;
  std::string path_;                 // empty: parsed from memory, never released
  std::string name_;                 // its path in the assets, for the store's report
  ParsedDrawings* limit_ = nullptr;  // observer: the store's account of parsed drawings
  SvgStore* store_ = nullptr;        // observer: told when it breaks
};

// The parsed forms of a store's drawings, within a budget: the drawings used least recently let
// theirs go first.
class ParsedDrawings {
 public:
  explicit ParsedDrawings(std::size_t budget) : budget_(budget) {}
  // `d` is parsed and in use now: it goes first in line, and the last ones past the budget are
  // released.
  void use(const SvgDocument& d);
  void forget(const SvgDocument& d);
  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return order_.size(); }

 private:
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<const SvgDocument*> order_;  // most recently used first
  std::unordered_map<const SvgDocument*, std::list<const SvgDocument*>::iterator> where_;
};

// Drawings by path relative to the assets folder; a broken file is remembered as broken, so it
// is read once and then costs nothing. Every drawing keeps its size; only those rendered most
// recently, up to kParsedBudget, keep their parsed form. A file whose root element reads well but
// whose body does not parse shows blank, and is reported to onProblem the first time it fails to
// render.
class SvgStore {
 public:
  static constexpr std::size_t kParsedBudget = std::size_t(4) << 20;

  explicit SvgStore(std::string assetsDir, std::size_t parsedBudget = kParsedBudget)
      : assetsDir_(std::move(assetsDir)), parsed_(parsedBudget) {}
  // Null for a missing or broken drawing. The document lives as long as the store.
  const SvgDocument* get(const std::string& svg);
  // Why get(svg) gave null, as the end of a problem line; empty when it did not.
  std::string problem(const std::string& svg) const;
  const std::string& assetsDir() const { return assetsDir_; }
  const ParsedDrawings& parsed() const { return parsed_; }
  // Told once of each drawing that breaks when it renders: "drawing 'art/x.svg' ...".
  std::function<void(const std::string& problem)> onProblem;
  // Hands a problem to onProblem unless it was told already (a drawing that broke on a
  // rasterizing thread's own store, and again here).
  void tell(const std::string& problem);

 private:
  friend class SvgDocument;
  std::string assetsDir_;
  ParsedDrawings parsed_;  // before the drawings: they tell it when they go
  std::unordered_map<std::string, std::unique_ptr<SvgDocument>> docs_;
  std::unordered_map<std::string, std::string> problems_;  // why each null one is
  std::unordered_set<std::string> told_;
};

}  // namespace rg
