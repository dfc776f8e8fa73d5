#include "platform/art/svg_document.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/bounded_file.h"
#include "engine/limits.h"
#include "platform/art/svg_cost.h"

namespace rg {

namespace {

// librsvg's tree of a drawing takes about this many times the file's bytes (measured over the
// app's art).
constexpr std::size_t kParsedPerTextByte = 17;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A plain length: a number of pixels, "px" allowed, nothing else (units and percentages are left
// to librsvg).
bool plainLength(std::string_view v, double& out) {
  if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
  if (v.empty() || v.size() > 32) return false;
  for (char c : v) {
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  }
  // librsvg reads lengths in single precision: so must this, or sizes differ in the last bits.
  out = double(std::strtof(std::string(v).c_str(), nullptr));
  return std::isfinite(out) && out > 0;
}

// The size of a drawing read from its root element alone, when it is given there in plain pixels
// and the text is whole (it ends with the root's end). Parsing waits for the first rendering, and
// most drawings are never rendered in a run; what this cannot tell is left to librsvg.
bool sizeFromHeader(std::string_view text, double& w, double& h) {
  std::size_t at = 0;
  // Past an XML declaration, comments and a doctype.
  while (true) {
    while (at < text.size() && isSpace(text[at])) ++at;
    if (text.compare(at, 2, "<?") == 0) {
      at = text.find("?>", at);
    } else if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at);
    } else if (text.compare(at, 2, "<!") == 0) {
      at = text.find('>', at);
    } else {
      break;
    }
    if (at == std::string_view::npos) return false;
    at = text.find('>', at) + 1;
  }
  if (text.compare(at, 4, "<svg") != 0 || at + 4 >= text.size() || !isSpace(text[at + 4])) {
    return false;
  }
  const std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return false;
  const std::string_view root = text.substr(at, close - at);
  std::string_view end = text.substr(close + 1);
  while (!end.empty() && isSpace(end.back())) end.remove_suffix(1);
  const bool whole = root.back() == '/' ? end.empty() : end.ends_with("</svg>");
  if (!whole) return false;
  auto attribute = [&](std::string_view name, std::string_view& value) {
    for (std::size_t i = root.find(name); i != std::string_view::npos; i = root.find(name, i + 1)) {
      if (!isSpace(root[i - 1])) continue;
      std::size_t j = i + name.size();
      if (j + 1 >= root.size() || root[j] != '=' || (root[j + 1] != '"' && root[j + 1] != '\'')) {
        continue;
      }
      const std::size_t valueEnd = root.find(root[j + 1], j + 2);
      if (valueEnd == std::string_view::npos) return false;
      value = root.substr(j + 2, valueEnd - j - 2);
      return true;
    }
    return false;
  };
  std::string_view wv, hv;
  return attribute("width", wv) && attribute("height", hv) && plainLength(wv, w) &&
         plainLength(hv, h);
}

// A drawing's text, or why there is none: empty for a missing file, which the library calls
// "missing or broken" as it does a file that does not parse.
std::optional<std::string> readDrawing(const std::string& path, std::string& why) {
  ReadFault fault;
  auto text = readBoundedFile(path, kMaxDrawingBytes, FileKinds::Regular, fault);
  const bool missing = fault.kind == ReadFault::Kind::Open && fault.error == ENOENT;
  if (!text && !missing) why = assetReadProblem(fault, kMaxDrawingBytes, "a drawing");
  return text;
}

}  // namespace

struct SvgDocument::Handle {
  RsvgHandle* h = nullptr;
  ~Handle() {
    if (h) g_object_unref(h);
  }
};

SvgDocument::SvgDocument(std::unique_ptr<Handle> h, double w, double h2, std::size_t textBytes)
    : handle_(std::move(h)), width_(w), height_(h2), parsedBytes_(textBytes * kParsedPerTextByte) {}

SvgDocument::~SvgDocument() {
  if (limit_) limit_->forget(*this);
}

std::unique_ptr<SvgDocument::Handle> SvgDocument::handleOf(const std::string& text, double& w,
                                                           double& h) {
  GError* err = nullptr;
  auto handle = std::make_unique<Handle>();
  // From memory and without a base: drawings may not reach files outside themselves.
  handle->h =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &err);
  if (err) g_error_free(err);
  if (!handle->h) return nullptr;
  rsvg_handle_set_dpi(handle->h, 96);
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle->h, &w, &h)) {
    // No absolute width and height: the viewBox gives the units.
    gboolean hasW = false, hasH = false, hasBox = false;
    RsvgLength lw, lh;
    RsvgRectangle box;
    rsvg_handle_get_intrinsic_dimensions(handle->h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
    if (!hasBox) return nullptr;
    w = box.width;
    h = box.height;
  }
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return nullptr;
  return handle;
}

std::unique_ptr<SvgDocument> SvgDocument::parse(const std::string& text, std::string* why) {
  const DrawingCost cost = drawingCost(text);
  if (!cost.problem.empty()) {
    if (why) *why = cost.problem;
    return nullptr;
  }
  double w = 0, h = 0;
  auto handle = handleOf(text, w, h);
  if (!handle) return nullptr;
  auto doc = std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), w, h, text.size()));
  doc->filtered_ = cost.filtered;
  return doc;
}

std::unique_ptr<SvgDocument> SvgDocument::open(const std::string& path, std::string* why) {
  std::string problem;
  const auto text = readDrawing(path, problem);
  if (!text) {
    if (why) *why = problem;
    return nullptr;
  }
  double w = 0, h = 0;
  if (sizeFromHeader(*text, w, h)) {
    // What it may cost is judged now, from the same text that is parsed later.
    const DrawingCost cost = drawingCost(*text);
    if (!cost.problem.empty()) {
      if (why) *why = cost.problem;
      return nullptr;
    }
    auto doc = std::unique_ptr<SvgDocument>(new SvgDocument(nullptr, w, h, text->size()));
    doc->path_ = path;
    doc->filtered_ = cost.filtered;
    return doc;
  }
  auto doc = parse(*text, why);
  if (doc) doc->path_ = path;
  return doc;
}

void SvgDocument::release() const {
  if (!path_.empty()) handle_.reset();
}

bool SvgDocument::reparse(std::string& why) const {
  const auto text = readDrawing(path_, why);
  if (!text) {
    if (why.empty()) why = "is gone from the assets";
    return false;
  }
  // The file may have changed under the app since its size was read: it is judged again.
  const DrawingCost cost = drawingCost(*text);
  if (!cost.problem.empty()) {
    why = cost.problem;
    return false;
  }
  double w = 0, h = 0;
  handle_ = handleOf(*text, w, h);
  if (!handle_) {
    why = "does not parse past its root element";
    return false;
  }
  // Drawn at another size or cost than the one it was laid out and budgeted by, it would not
  // fit its place: it shows blank instead.
  if (w != width_ || h != height_ || cost.filtered != filtered_) {
    handle_.reset();
    why = "has changed since it was read";
    return false;
  }
  return true;
}

void SvgDocument::broken(const std::string& why) const {
  broken_ = true;
  handle_.reset();
  if (limit_) limit_->forget(*this);
  if (store_) store_->tell("drawing '" + name_ + "' " + why + "; it shows blank");
}

bool SvgDocument::render(cairo_t* cr, double scale, double dx, double dy) const {
  // A target that failed to be made (no memory for it) says nothing about the drawing.
  if (!cr || !(scale > 0) || cairo_status(cr) != CAIRO_STATUS_SUCCESS || broken_) return false;
  if (!handle_) {
    std::string why;
    if (!reparse(why)) {
      broken(why);
      return false;
    }
  }
  if (limit_) limit_->use(*this);
  ++renders_;
  const RsvgRectangle viewport{dx, dy, width_ * scale, height_ * scale};
  GError* err = nullptr;
  const bool ok = rsvg_handle_render_document(handle_->h, cr, &viewport, &err);
  if (err) g_error_free(err);
  // librsvg gives up on what passes its own limits (elements instanced too many times): it would
  // cost as much again at every rendering.
  if (!ok && cairo_status(cr) == CAIRO_STATUS_SUCCESS) broken("cannot be rendered");
  return ok;
}

const SvgDocument* SvgStore::get(const std::string& svg) {
  auto it = docs_.find(svg);
  if (it == docs_.end()) {
    std::string why;
    auto doc = SvgDocument::open((std::filesystem::path(assetsDir_) / svg).string(), &why);
    if (doc) {
      doc->limit_ = &parsed_;
      doc->store_ = this;
      doc->name_ = svg;
      if (doc->parsed()) parsed_.use(*doc);
    } else if (!why.empty()) {
      problems_.emplace(svg, std::move(why));
    }
    it = docs_.emplace(svg, std::move(doc)).first;
  }
  return it->second.get();
}

void SvgStore::tell(const std::string& problem) {
  if (onProblem && told_.insert(problem).second) onProblem(problem);
}

std::string SvgStore::problem(const std::string& svg) const {
  auto it = problems_.find(svg);
  return it == problems_.end() ? std::string() : it->second;
}

}  // namespace rg
