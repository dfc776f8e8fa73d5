#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/symbol.h"
#include "platform/art/raster.h"
#include "platform/art/raster_cover.h"
#include "platform/art/svg_document.h"
#include "platform/render/sdl_handles.h"

namespace rg {

struct Raster;

// A drawing or a text rasterized for the GPU at one scale. Only the painted part is kept (with a
// clear pixel around it): drawings exported at a whole board's size cost only what they paint.
struct DrawTexture {
  TexturePtr texture;               // premultiplied colour; null when nothing is painted
  TexturePtr silhouette;            // white wherever painted, made on first need (colour offsets)
  double scale = 1;                 // pixels per own unit
  int x = 0, y = 0;                 // where the kept part starts, in pixels from own (0, 0)
  int width = 0, height = 0;        // the kept part, from the texture's top left
  int texWidth = 0, texHeight = 0;  // the texture's own size (a reused target may be larger)
  Cover cover;                      // its clear, opaque and partly covered tiles
  std::uint64_t serial = 0;         // tells rasterizations apart when memory is reused
  std::size_t bytes = 0;
  std::uint64_t lastUsed = 0;
  // The scale its first use asked in its last frame of use, and for how many frames running
  // that has stayed the same.
  double need = 0;
  int stillFor = 0;
  // Rasterized at half scale to keep a frame short, standing in for `exact` until it is made.
  bool provisional = false;
  bool replaced = false;  // its exact texture is made: it goes at the end of the frame
  double exact = 0;

  // The own-unit rectangle the texture covers.
  Rect units() const { return {x / scale, y / scale, (x + width) / scale, (y + height) / scale}; }
};

// Rasterized art and text by scale. A cached texture serves any need from its own scale down to
// kSlack steps of kStep below it (half its scale: bilinear sampling stays clean down to that).
// Art first shown, or shown much smaller, is rasterized at exactly the scale it needs; art that
// grows past its texture is rasterized one step larger than it needs, so a growing tween
// rasterizes again only every step, and a shrinking one only every halving. Art that stops more
// than kSharp steps below its texture's scale (asked at one scale kSettle frames running) is
// rasterized once more at exactly its scale, in the frame after it stops, so a still screen is
// pixel-sharp. A steady frame never rasterizes.
class TextureCache {
 public:
  static constexpr double kStep = 1.15;
  static constexpr int kSlack = 5;
  static constexpr int kSharp = 2;
  static constexpr int kSettle = 1;
  static constexpr int kPad = 1;
  static constexpr int kMaxSide = 4096;
  // Textures unused this long are dropped when another scale of the same art is in use (the
  // scenery's conveyors come back to their first scale every 40 seconds).
  static constexpr std::uint64_t kStaleFrames = 3600;

  // Art not drawn for kAwayFrames (that of screens not shown) is dropped, least recently drawn
  // first, while the cache holds more than `keepBytes`; over `budgetBytes`, anything not drawn
  // in the frame is.
  static constexpr std::uint64_t kAwayFrames = 600;
  TextureCache(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store,
               std::size_t budgetBytes = std::size_t(256) << 20,
               std::size_t keepBytes = std::size_t(128) << 20);

  // Null when the drawing is missing or broken, or the scale is not positive.
  DrawTexture* art(const std::string& svg, double scale);
  DrawTexture* text(const TextStyle& style, const std::string& text, double scale);
  // Whether the texture the last `art` or `text` gave is as it will stay for that scale: not a
  // provisional stand-in, nor one to be made sharp once it holds still. What keeps a picture of
  // one that is not (a composed piece) asks for it again in later frames.
  bool lastFinal() const { return lastFinal_; }
  // The texture's silhouette, made on the GPU from its colour texture (no rasterization).
  SDL_Texture* silhouette(DrawTexture& t);

  // Rasterizing past `seconds` in one frame (in a window: a frame should stay short, and the
  // first one shows the app) makes large drawings provisional: rasterized at a quarter of their
  // scale (a sixteenth of the pixels), and exactly, one a frame, in the frames after. A large
  // drawing whose rasterizing would take the frame past the budget (judged by what large ones
  // have cost so far) is provisional too. The first frame gets no time at all. Off by default:
  // pictures are exact at once.
  void setRasterBudget(double seconds) { rasterBudget_ = seconds; }
  // A window's budget: with the frame's drawing it stays within one 60 Hz frame.
  static constexpr double kFrameBudget = 0.006;
  static constexpr double kProvisional = 4;  // how much smaller provisional art is
  // Frames art must stay still before it is made sharp at its scale; 0 makes it sharp at once
  // (pictures of single frames, where no frame comes after to settle in).
  void setSettleFrames(int frames) { settle_ = frames; }
  // Large: this many pixels at the scale needed.
  static constexpr double kLargePixels = 1 << 17;

  void beginFrame() {
    ++frame_;
    spent_ = 0;
    upgraded_ = false;
    unsettled_ = false;
  }
  // Whether the frame drew all its art as it will stay: nothing provisional, nothing waiting to
  // be made sharp once it has held still. Until then a still screen must still be drawn.
  bool settled() const { return !unsettled_; }
  // Drops textures of other scales that have gone unused, then the oldest while over budget.
  void endFrame();

  std::uint64_t rasterizations() const { return rasterizations_; }
  // Seconds spent rasterizing art this frame.
  double spent() const { return spent_; }
  std::size_t bytes() const { return bytes_; }
  // A serial for a texture made elsewhere (a composed piece), unique among the cache's own.
  std::uint64_t nextSerial() { return ++serial_; }
  std::size_t count() const;
  // Textures held for one drawing, at all its scales.
  std::size_t count(const std::string& svg) const;

 private:
  using Entries = std::vector<std::unique_ptr<DrawTexture>>;
  // The texture serving `scale`, or null and the scale to rasterize at.
  DrawTexture* find(Entries& list, double scale, double cap, double& rasterScale);
  DrawTexture* upload(Entries& list, Raster&& r);
  // Drops art last drawn before frame `before`, least recently drawn first, while over `bound`.
  void dropOldest(std::size_t bound, std::uint64_t before);
  // The next band of the exact raster of the provisional texture `upgrade_` of `svg`: the exact
  // texture once its last band is drawn, else the provisional one.
  DrawTexture* sharpen(const std::string& svg, const SvgDocument& doc, Entries& list);
  // Whether a raster of w x h units at `scale` is to be provisional this frame.
  bool provisional(double w, double h, double scale) const;

  SDL_Renderer* renderer_;  // observer; outlives the cache
  std::shared_ptr<SvgStore> store_;
  std::size_t budget_;
  std::size_t keep_;
  int maxSide_;
  std::unordered_map<std::string, Entries> art_;
  std::unordered_map<std::string, Entries> text_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterizations_ = 0;
  std::uint64_t serial_ = 0;
  int settle_ = kSettle;
  double rasterBudget_ = -1;  // seconds of rasterizing a frame; negative: no limit
  double spent_ = 0;          // this frame
  bool unsettled_ = false;    // this frame
  bool lastFinal_ = true;     // the last lookup's texture is as it will stay
  double perPixel_ = 5e-9;    // seconds a pixel of large art has lately taken to rasterize
  bool upgraded_ = false;     // a provisional texture was made exact this frame
  bool upgrading_ = false;    // the lookup under way does that
  std::size_t bytes_ = 0;
  SDL_BlendMode alphaToWhite_;
  DrawTexture* upgrade_ = nullptr;        // the provisional texture the lookup under way sharpens
  std::unique_ptr<RasterInBands> bands_;  // an exact raster under way, and what it is of
  std::string bandsOf_;
  double bandsAt_ = 0;
  std::uint64_t bandsUsed_ = 0;
  TexturePtr bandsTexture_;
  RasterMemory memory_;           // what drawings are rasterized into
  std::uint64_t memoryUsed_ = 0;  // the frame it was last used in
};

}  // namespace rg
