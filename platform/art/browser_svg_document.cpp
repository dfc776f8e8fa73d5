// The browser's SVG drawings, behind the same interface as librsvg's: the page decodes each
// drawing as an image (web/loader.js) and draws it on a canvas at the scale asked. What C++ holds
// of a drawing is its size and the image's number in the page.
#include <emscripten.h>

#include <filesystem>

#include "platform/art/svg_document.h"

// clang-format off
// The drawing's image number and its size as the desktop reads it (from the build's table); 0
// when the page has no such drawing or it is broken, -1 while it is still downloading or
// decoding (the page then fetches it before the others).
EM_JS(int, rg_art_lookup, (const char* path, double* w, double* h), {
  const art = Module.rgArt && Module.rgArt.get(UTF8ToString(path));
  if (!art || !(art.w > 0) || !(art.h > 0) || art.broken) return 0;
  if (!art.img) {
    Module.rgArt.want(art);
    return -1;
  }
  HEAPF64[w >> 3] = art.w;
  HEAPF64[h >> 3] = art.h;
  return art.id;
});
EM_JS(int, rg_art_parse, (const char* text, double* w, double* h), {
  return Module.rgArtFromText ? Module.rgArtFromText(UTF8ToString(text), w, h) : 0;
});
// The rasterizer names a drawing by its document's address: the page keeps which image that is.
EM_JS(void, rg_art_bind, (const void* doc, int image), {
  (Module.rgDocs = Module.rgDocs || new Map()).set(doc, image);
});
EM_JS(void, rg_art_unbind, (const void* doc), {
  if (Module.rgDocs) Module.rgDocs.delete(doc);
});
// clang-format on

namespace rg {

struct SvgDocument::Handle {
  int image = 0;  // the page's number of the decoded image
};

namespace {
// What a decoded SVG image holds in the browser, about, per byte of its file.
constexpr std::size_t kParsedPerTextByte = 17;
}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<Handle> h, double w, double h2, std::size_t textBytes)
    : handle_(std::move(h)), width_(w), height_(h2), parsedBytes_(textBytes * kParsedPerTextByte) {
  if (handle_) rg_art_bind(this, handle_->image);
}

SvgDocument::~SvgDocument() {
  if (limit_) limit_->forget(*this);
  rg_art_unbind(this);
}

std::unique_ptr<SvgDocument::Handle> SvgDocument::handleOf(const std::string& text, double& w,
                                                           double& h) {
  const int id = rg_art_parse(text.c_str(), &w, &h);
  if (id <= 0) return nullptr;
  auto handle = std::make_unique<Handle>();
  handle->image = id;
  return handle;
}

// The page's own rasterizer draws the drawings the site was built with; what they may cost is
// judged on the desktop (svg_cost.h), where an assets folder is input.
std::unique_ptr<SvgDocument> SvgDocument::parse(const std::string& text, std::string*) {
  double w = 0, h = 0;
  auto handle = handleOf(text, w, h);
  if (!handle) return nullptr;
  return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(handle), w, h, text.size()));
}

std::unique_ptr<SvgDocument> SvgDocument::open(const std::string& path, std::string*) {
  double w = 0, h = 0;
  const int id = rg_art_lookup(path.c_str(), &w, &h);
  if (id <= 0) return nullptr;
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(path, ec);
  auto handle = std::make_unique<Handle>();
  handle->image = id;
  auto doc = std::unique_ptr<SvgDocument>(
      new SvgDocument(std::move(handle), w, h, ec ? std::size_t(0) : std::size_t(bytes)));
  doc->path_ = path;
  return doc;
}

// The page keeps every decoded image: decoding one again takes the browser a turn of its event
// loop, and a frame cannot wait for it.
void SvgDocument::release() const {}

bool SvgDocument::render(cairo_t*, double, double, double) const {
  return false;
}

// A drawing still on its way is not there yet, and is asked again at the next frame.
const SvgDocument* SvgStore::get(const std::string& svg) {
  auto it = docs_.find(svg);
  if (it == docs_.end()) {
    const std::string path = (std::filesystem::path(assetsDir_) / svg).string();
    double w = 0, h = 0;
    if (rg_art_lookup(path.c_str(), &w, &h) < 0) return nullptr;
    auto doc = SvgDocument::open(path);
    if (doc) {
      doc->limit_ = &parsed_;
      parsed_.use(*doc);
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
