#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/symbol.h"
#include "platform/art/raster.h"
#include "platform/art/raster_cover.h"
#include "platform/art/raster_worker.h"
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
  std::uint64_t served = 0;  // the last frame it served a need of its own (not standing in)
  // The scale its first use asked in its last frame of use, and for how many frames running
  // that has stayed the same.
  double need = 0;
  int stillFor = 0;
  double most = 0, mostBefore = 0;  // the largest scale asked of it this frame, and last frame
  // Rasterized at a quarter of the scale asked to stand in until the drawing's own texture is
  // made; it goes when that comes.
  bool provisional = false;
  // A larger texture that a sharp one of a still drawing has replaced: it goes once it has not
  // been drawn for TextureCache::kSpareFrames.
  bool spare = false;

  // The own-unit rectangle the texture covers.
  Rect units() const { return {x / scale, y / scale, (x + width) / scale, (y + height) / scale}; }
};

// Rasterized art and text by scale. A cached texture serves any need from its own scale down to
// half of it (kSlack steps of kStep: bilinear sampling stays clean down to that), so art that
// moves or shrinks rasterizes again only every halving. Art first shown is rasterized at exactly
// the scale it needs. Art that grows past its textures is rasterized at a fixed level, a quarter
// of an octave apart from the display's own scale (setLevelBase), one level above the one it
// needs: a pulsing or growing drawing asks for the same few scales whatever its scale is in a
// frame, and never a new one each frame. Art that holds still (asked at one scale kSettle frames
// running) more than kSharp above its scale is rasterized once more at exactly its scale, so a
// still screen is pixel-sharp and its textures no larger than drawn. A steady frame never
// rasterizes.
class TextureCache {
 public:
  static constexpr double kStep = 1.15;
  static constexpr int kSlack = 5;
  static constexpr int kLevelsPerOctave = 4;
  static constexpr double kSharp = kStep * kStep;
  static constexpr int kSettle = 1;
  static constexpr int kPad = 1;
  static constexpr int kMaxSide = 4096;
  // Textures unused this long are dropped when another scale of the same art is in use (the
  // scenery's conveyors come back to their first scale every 40 seconds).
  static constexpr std::uint64_t kStaleFrames = 3600;
  // Textures made needless by a sharp one of a still drawing go after this long unused.
  static constexpr std::uint64_t kSpareFrames = 120;

  // Art not drawn for kAwayFrames (that of screens not shown) is dropped, least recently drawn
  // first, while the cache holds more than `keepBytes`; over `budgetBytes`, anything not drawn
  // in the frame is.
  static constexpr std::uint64_t kAwayFrames = 600;
  TextureCache(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store,
               std::size_t budgetBytes = std::size_t(256) << 20,
               std::size_t keepBytes = std::size_t(128) << 20);
  ~TextureCache();
  void setBounds(std::size_t budgetBytes, std::size_t keepBytes) {
    budget_ = fixedBudget_ = budgetBytes;
    keep_ = fixedKeep_ = keepBytes;
  }
  // Bounds that follow the output's size (a window's, which may change): `keep` and `budget`
  // times the output's own bytes, within the fixed bounds. What one screen's art takes grows
  // with the output, and a small window has no use for the textures of many screens.
  void setScreenBounds(double keep, double budget) {
    keepScreens_ = keep;
    budgetScreens_ = budget;
  }
  // The output's size, told each frame; with screen bounds it sets the bounds.
  void setOutput(int width, int height);

  // Null when the drawing is missing or broken, or the scale is not positive.
  DrawTexture* art(const std::string& svg, double scale);
  DrawTexture* text(const TextStyle& style, const std::string& text, double scale);
  // Whether the texture the last `art` or `text` gave is as it will stay for that scale: not a
  // provisional stand-in, nor one to be made sharp once it holds still. What keeps a picture of
  // one that is not (a composed piece) asks for it again in later frames.
  bool lastFinal() const { return lastFinal_; }
  // The texture's silhouette, made on the GPU from its colour texture (no rasterization).
  SDL_Texture* silhouette(DrawTexture& t);

  // With a budget (a window: a frame should stay short, and the first one shows the app), large
  // drawings, and every drawing under a filter, are rasterized on a worker thread instead of in
  // the frame, unless what large ones have cost so far says they fit in the `seconds` left of
  // the frame; meanwhile another texture of the drawing stands in, or, for a drawing not
  // rasterized yet, one made at a quarter of its scale (a sixteenth of the pixels). The first
  // frame gets no time at all. Off by default: pictures are exact at once.
  void setRasterBudget(double seconds) { rasterBudget_ = seconds; }
  // A window's budget: with the frame's drawing it stays within one 60 Hz frame.
  static constexpr double kFrameBudget = 0.006;
  static constexpr double kProvisional = 4;  // how much smaller a stand-in is
  // Frames art must stay still before it is made sharp at its scale; 0 makes it sharp at once
  // (pictures of single frames, where no frame comes after to settle in).
  void setSettleFrames(int frames) { settle_ = frames; }
  // Art growing within this of its largest texture asks the worker for the next level ahead.
  static constexpr double kAhead = 1.1;
  // Large: this many pixels at the scale needed.
  static constexpr double kLargePixels = 1 << 17;
  // Pixels of rasters made on the worker that one frame uploads, at least one raster.
  static constexpr double kUploadPixels = 1 << 22;
  // The display's own scale (pixels per stage unit): the levels are this times powers of two's
  // quarter steps, so that art at its stage size is rasterized exactly.
  void setLevelBase(double scale) {
    if (scale > 0 && std::isfinite(scale)) levelBase_ = scale;
  }
  // The smallest level at or above `scale`.
  double levelAtLeast(double scale) const;
  // The scale art growing through `need` is rasterized at: the level above its level.
  double grownScale(double need) const;
  // Whether art last made at `from` and now needed at `need` is growing (a little past it)
  // rather than shown anew.
  static bool growing(double from, double need) { return from < need && from * kSharp >= need; }

  // Asks the rasterizing threads for `svg` at `scale` ahead of its first frame (art of a screen
  // about to show), after everything frames asked, so that it is exact the first time it shows.
  // Only with a raster budget (a window), and only while it fits within the budget beside the
  // art drawn in the last kRecentFrames (the screen shown and the one just left: what it may push
  // out is art of screens left before, which is not coming back next); nothing when a texture
  // that would serve that scale is cached (it is then kept as if drawn now, so that it is not
  // dropped as art of a screen left before it shows) or a request of the drawing is out. Never
  // rasterizes in the frame, nor holds a frame back: a frame that meets the drawing before it is
  // made waits as for any request. Whether it was asked.
  bool prefetch(const std::string& svg, double scale);
  // Prefetched rasters not yet made.
  std::size_t prefetching() const;
  static constexpr std::uint64_t kRecentFrames = 120;

  void beginFrame();
  // Whether the frame drew all its art as it will stay: nothing standing in, nothing waiting to
  // be made sharp once it has held still, nothing on the worker. Until then a still screen must
  // still be drawn.
  bool settled() const { return !unsettled_ && !waiting(); }
  // Drops textures of other scales that have gone unused, then the oldest while over budget.
  void endFrame();

  std::uint64_t rasterizations() const { return rasterizations_; }
  // Drawings this frame drew from a texture smaller than their scale (a stand-in, or a texture
  // stretched while its own is made): soft on screen.
  std::uint64_t soft() const { return soft_; }
  // Seconds spent rasterizing art this frame.
  double spent() const { return spent_; }
  std::size_t bytes() const { return bytes_; }
  // A serial for a texture made elsewhere (a composed piece), unique among the cache's own.
  std::uint64_t nextSerial() { return ++serial_; }
  std::size_t count() const;
  // Textures held for one drawing, at all its scales.
  std::size_t count(const std::string& svg) const;
  // Rasters asked of the worker and not yet uploaded.
  bool waiting() const;

 private:
  using Entries = std::vector<std::unique_ptr<DrawTexture>>;
  // The texture serving `need`, or null and the scale to rasterize at; `standIn` is what shows
  // meanwhile if the raster cannot be made in this frame.
  // With `ahead`, the scale to ask ahead of need for art growing near the top of its textures.
  DrawTexture* find(Entries& list, double need, double cap, double& rasterScale,
                    DrawTexture*& standIn, bool& sharpen, double* ahead);
  static bool large(const SvgDocument& doc, double scale);
  DrawTexture* upload(Entries& list, Raster&& r);
  DrawTexture* upload(Entries& list, RasterWorker::Done&& d);
  DrawTexture* upload(Entries& list, double scale, int pad, bool ok, const PixelBox& box,
                      const std::uint32_t* first, int stride, Cover&& cover);
  // Drops art last drawn before frame `before`, least recently drawn first, while over `bound`.
  void dropOldest(std::size_t bound, std::uint64_t before);
  // Whether a raster of w x h units at `scale` goes to the worker rather than into this frame.
  bool toWorker(const SvgDocument& doc, double scale) const;
  void startWorker();
  // Uploads what the worker has made, within kUploadPixels a frame.
  void collect();
  DrawTexture* shown(DrawTexture* t, double need);

  SDL_Renderer* renderer_;  // observer; outlives the cache
  std::shared_ptr<SvgStore> store_;
  std::size_t budget_;
  std::size_t keep_;
  std::size_t fixedBudget_, fixedKeep_;
  int maxSide_;
  std::unordered_map<std::string, Entries> art_;
  std::unordered_map<std::string, Entries> text_;
  std::uint64_t frame_ = 0;
  std::uint64_t rasterizations_ = 0;
  std::uint64_t serial_ = 0;
  std::uint64_t soft_ = 0;  // this frame
  int settle_ = kSettle;
  double rasterBudget_ = -1;  // seconds of rasterizing a frame; negative: no limit
  double spent_ = 0;          // this frame
  bool unsettled_ = false;    // this frame
  bool lastFinal_ = true;     // the last lookup's texture is as it will stay
  double perPixel_ = 5e-9;    // seconds a pixel of large art has lately taken to rasterize
  double levelBase_ = 1;
  double keepScreens_ = 0, budgetScreens_ = 0;  // 0: the fixed bounds
  std::size_t bytes_ = 0;
  SDL_BlendMode alphaToWhite_;
  RasterMemory memory_;           // what drawings are rasterized into
  std::uint64_t memoryUsed_ = 0;  // the frame it was last used in
  // Bytes of art drawn within the last kRecentFrames, and of prefetch requests out (by drawing).
  std::size_t recentBytes() const;
  std::unordered_map<std::string, std::size_t> ahead_;
  // Drawings asked of the worker, and whether each asks for a still drawing's sharp texture.
  std::unordered_map<std::string, bool> asked_;
  std::unique_ptr<RasterWorker> worker_;  // started with its first request
};

}  // namespace rg
