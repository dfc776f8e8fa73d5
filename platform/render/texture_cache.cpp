#include "platform/render/texture_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

#include "platform/art/raster.h"

namespace rg {

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<SvgStore> store,
                           std::size_t budgetBytes, std::size_t keepBytes)
    : renderer_(renderer),
      store_(std::move(store)),
      budget_(budgetBytes),
      keep_(keepBytes),
      fixedBudget_(budgetBytes),
      fixedKeep_(keepBytes),
      maxSide_(kMaxSide) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    maxSide_ = std::min({maxSide_, info.max_texture_width, info.max_texture_height});
  }
  // Onto white with alpha 0: colour = white * source alpha, alpha = source alpha.
  alphaToWhite_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                             SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

std::size_t TextureCache::count() const {
  std::size_t n = 0;
  for (const auto& [k, v] : art_) n += v.size();
  for (const auto& [k, v] : text_) n += v.size();
  return n;
}

std::size_t TextureCache::count(const std::string& svg) const {
  auto it = art_.find(svg);
  return it == art_.end() ? 0 : it->second.size();
}

TextureCache::~TextureCache() = default;

double TextureCache::levelAtLeast(double scale) const {
  const double k = std::ceil(std::log2(scale / levelBase_) * kLevelsPerOctave - 1e-6);
  return levelBase_ * std::exp2(k / kLevelsPerOctave);
}

double TextureCache::grownScale(double need) const {
  return levelAtLeast(need) * std::exp2(1.0 / kLevelsPerOctave);
}

void TextureCache::setOutput(int width, int height) {
  if (!(keepScreens_ > 0) || width <= 0 || height <= 0) return;
  const double screen = double(width) * double(height) * 4;
  keep_ = std::min(fixedKeep_, std::size_t(screen * keepScreens_));
  budget_ = std::min(fixedBudget_, std::size_t(screen * budgetScreens_));
}

bool TextureCache::waiting() const {
  return worker_ && worker_->outstanding() > 0;
}

std::size_t TextureCache::prefetching() const {
  return worker_ ? worker_->prefetching() : 0;
}

std::size_t TextureCache::recentBytes() const {
  std::size_t n = 0;
  for (const auto& [k, v] : art_) {
    for (const auto& e : v) n += e->lastUsed + kRecentFrames >= frame_ ? e->bytes : 0;
  }
  for (const auto& [k, v] : text_) {
    for (const auto& e : v) n += e->lastUsed + kRecentFrames >= frame_ ? e->bytes : 0;
  }
  for (const auto& [k, b] : ahead_) n += b;
  return n;
}

bool TextureCache::prefetch(const std::string& svg, double scale) {
#if defined(__EMSCRIPTEN__)
  // The page has no rasterizing threads.
  (void)svg, (void)scale;
  return false;
#endif
  if (rasterBudget_ < 0 || !(scale > 0) || !std::isfinite(scale)) return false;
  const SvgDocument* doc = store_->get(svg);
  if (!doc) return false;
  const double room = maxSide_ - 2 * kPad;
  const double need = std::min({scale, room / doc->width(), room / doc->height()});
  auto it = art_.find(svg);
  if (it != art_.end()) {
    const double most = need * std::pow(kStep, kSlack) * (1 + 1e-9);
    for (const auto& e : it->second) {
      if (e->provisional || e->scale < need * (1 - 1e-9) || e->scale > most) continue;
      // Kept as art in use: unshown for a while, it would be dropped before it shows.
      e->lastUsed = std::max(e->lastUsed, frame_);
      return false;
    }
  }
  double asked = 0;
  if (worker_ && worker_->asked(svg, asked)) return false;
  // At most its whole raster (only its painted part is kept).
  const double w = std::ceil(doc->width() * need) + 2 * kPad;
  const double h = std::ceil(doc->height() * need) + 2 * kPad;
  const std::size_t bytes = std::size_t(w * h * 4);
  if (recentBytes() + bytes > budget_) return false;
  if (!worker_) startWorker();
  worker_->prefetch(svg, need);
  ahead_[svg] = bytes;
  return true;
}

void TextureCache::beginFrame() {
  ++frame_;
  spent_ = 0;
  soft_ = 0;
  unsettled_ = false;
  if (worker_ && frame_ > 1) worker_->start();
  collect();
}

DrawTexture* TextureCache::find(Entries& list, double need, double cap, double& rasterScale,
                                DrawTexture*& standIn, bool& sharpen, double* ahead) {
  const double most = need * std::pow(kStep, kSlack) * (1 + 1e-9);
  DrawTexture* best = nullptr;
  bool grew = false;
  standIn = nullptr;
  sharpen = false;
  double largest = 0;
  // What shows while the drawing's own texture is made: the texture nearest its scale.
  auto nearer = [&](DrawTexture* e) {
    if (!standIn) return true;
    if (standIn->provisional != e->provisional) return standIn->provisional;
    return std::abs(std::log(e->scale / need)) < std::abs(std::log(standIn->scale / need));
  };
  for (auto& e : list) {
    if (nearer(e.get())) standIn = e.get();
    if (e->provisional) continue;
    largest = std::max(largest, e->scale);
    if (e->scale >= need * (1 - 1e-9) && e->scale <= most) {
      if (!best || e->scale < best->scale) best = e.get();
    } else if (growing(e->scale, need) && e->served + 1 >= frame_) {
      grew = true;  // drawn a little smaller just before: growing, not shown anew
    }
  }
  if (best) {
    if (best->lastUsed != frame_) {
      // Its first use this frame: is it asked at the scale its first use asked last frame?
      const bool same = best->lastUsed + 1 == frame_ && std::abs(need - best->need) <= 1e-9 * need;
      best->stillFor = same ? best->stillFor + 1 : 0;
      best->need = need;
      best->mostBefore = best->lastUsed + 1 == frame_ ? best->most : 0;
      best->most = need;
    } else {
      best->most = std::max(best->most, need);
    }
    // Growing near the top of what it has (asked more than any use asked last frame): the next
    // level is asked ahead, so that it is there before the drawing outgrows this one.
    const bool rising = best->mostBefore > 0 && need > best->mostBefore * (1 + 1e-9);
    if (ahead && rising && need * kAhead > largest && need < cap) {
      *ahead = std::min(cap, grownScale(need * kAhead));
    }
    best->lastUsed = best->served = frame_;
    best->spare = false;
    if (best->scale <= need * kSharp * (1 + 1e-9) || need >= cap * (1 - 1e-9)) return best;
    if (best->stillFor < settle_) {
      unsettled_ = true;  // it is made sharp when it has held still
      lastFinal_ = false;
      return best;
    }
    standIn = best;
    sharpen = true;
    rasterScale = need;
    return nullptr;
  }
  // Growing past its texture: one level above the one it needs, so that a growing drawing asks
  // for a new scale only every second level; shown anew or much smaller: exactly its scale.
  rasterScale = std::min(cap, grew ? grownScale(need) : need);
  return nullptr;
}

DrawTexture* TextureCache::upload(Entries& list, Raster&& r) {
  const PixelBox box = r.image.ok() ? paintedBox(r.image) : PixelBox{};
  const std::uint32_t* first = box.w > 0 ? r.image.row(box.y) + box.x : nullptr;
  return upload(list, r.scale, r.pad, r.image.ok(), box, first, r.image.stride(),
                box.w > 0 ? Cover::of(first, r.image.stride() / 4, box.w, box.h) : Cover{});
}

DrawTexture* TextureCache::upload(Entries& list, RasterWorker::Done&& d) {
  return upload(list, d.scale, d.pad, d.ok, d.box, d.pixels.data(), d.box.w * 4,
                std::move(d.cover));
}

DrawTexture* TextureCache::upload(Entries& list, double scale, int pad, bool ok,
                                  const PixelBox& box, const std::uint32_t* first, int stride,
                                  Cover&& cover) {
  ++rasterizations_;
  if (!ok) return nullptr;
  auto t = std::make_unique<DrawTexture>();
  t->scale = scale;
  t->lastUsed = t->served = frame_;
  t->need = scale;
  t->serial = ++serial_;
  if (box.w > 0) {
    t->texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, box.w, box.h));
    if (!t->texture) return nullptr;
    SDL_UpdateTexture(t->texture.get(), nullptr, first, stride);
    SDL_SetTextureScaleMode(t->texture.get(), SDL_ScaleModeLinear);
    t->x = box.x - pad;
    t->y = box.y - pad;
    t->width = t->texWidth = box.w;
    t->height = t->texHeight = box.h;
    t->bytes = std::size_t(box.w) * std::size_t(box.h) * 4;
    t->cover = std::move(cover);
  }
  bytes_ += t->bytes;
  list.push_back(std::move(t));
  return list.back().get();
}

void TextureCache::startWorker() {
  int cores = int(std::thread::hardware_concurrency());
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The cores this process may run on (a process pinned to one has one).
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
#endif
  // Started after the first frame: the threads' start and their first rasters would delay
  // the frame that shows the app.
  worker_ = std::make_unique<RasterWorker>(store_->assetsDir(), kPad, maxSide_,
                                           RasterWorker::threadsFor(cores), frame_ <= 1);
}

bool TextureCache::large(const SvgDocument& doc, double scale) {
  return doc.width() * doc.height() * scale * scale >= kLargePixels;
}

bool TextureCache::toWorker(const SvgDocument& doc, double scale) const {
#if defined(__EMSCRIPTEN__)
  // The page draws art on its one thread: every raster is made in the frame.
  (void)doc, (void)scale;
  return false;
#endif
  if (rasterBudget_ < 0) return false;
  const double pixels = doc.width() * doc.height() * scale * scale;
  if (!large(doc, scale) && !doc.filtered()) return false;
  return doc.filtered() || frame_ <= 1 || spent_ + pixels * perPixel_ > rasterBudget_;
}

void TextureCache::collect() {
  if (!worker_) return;
  for (RasterWorker::Done& d : worker_->take(kUploadPixels)) {
    if (!d.problem.empty()) store_->tell(d.problem);
    ahead_.erase(d.svg);
    const auto asked = asked_.find(d.svg);
    const bool sharp = asked != asked_.end() && asked->second;
    double still = 0;
    // Done with the drawing unless a later request of it is still out.
    if (asked != asked_.end() && !worker_->asked(d.svg, still)) asked_.erase(asked);
    Entries& list = art_[d.svg];
    const double scale = d.scale;
    if (std::any_of(list.begin(), list.end(), [&](const auto& e) {
          return !e->provisional && std::abs(e->scale - scale) <= 1e-9 * scale;
        })) {
      continue;  // made in a frame meanwhile
    }
    std::erase_if(list, [&](const auto& e) {
      if (!e->provisional) return false;
      bytes_ -= e->bytes;
      return true;
    });
    const bool ahead = d.ahead;
    DrawTexture* t = upload(list, std::move(d));
    if (t && ahead) t->served = 0;  // no frame has drawn it yet: it is not art growing
    if (t && sharp) {
      for (auto& e : list) e->spare = e->spare || (e.get() != t && e->scale > scale);
    }
  }
}

DrawTexture* TextureCache::shown(DrawTexture* t, double need) {
  if (t && (t->provisional || t->scale < need * (1 - 1e-6))) ++soft_;
  if (t) t->lastUsed = frame_;
  return t;
}

DrawTexture* TextureCache::art(const std::string& svg, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const SvgDocument* doc = store_->get(svg);
  if (!doc) return nullptr;
  // Beyond the largest texture the drawing shows a little soft rather than not at all.
  const double room = maxSide_ - 2 * kPad;
  const double cap = std::min(room / doc->width(), room / doc->height());
  Entries& list = art_[svg];
  const double need = std::min(scale, cap);
  double at = need;
  DrawTexture* standIn = nullptr;
  bool sharpen = false;
  double ahead = 0;
  lastFinal_ = true;
  if (DrawTexture* t = find(list, need, cap, at, standIn, sharpen, &ahead)) {
    if (ahead > 0 && rasterBudget_ >= 0 && toWorker(*doc, ahead) &&
        (doc->filtered() || large(*doc, ahead))) {
      double asked = 0;
      if (!worker_) startWorker();
      if (!worker_->asked(svg, asked) || asked < need * kAhead) {
        worker_->ask(svg, ahead, false);
        asked_[svg] = false;
      }
    }
    return t;
  }
  double asked = 0;
  // A request out that will serve this need is waited for, whatever the frame has left.
  const bool out = worker_ && worker_->asked(svg, asked) && asked >= need * (1 - 1e-9) &&
                   asked <= need * std::pow(kStep, kSlack) * (1 + 1e-9);
  if (out || toWorker(*doc, at)) {
    unsettled_ = true;
    lastFinal_ = false;  // what shows meanwhile stands in
    if (out) {
      worker_->hurry(svg);  // a prefetch this frame now waits for is no longer a side job
    } else {
      if (!worker_) startWorker();
      // Urgent unless what shows meanwhile is as sharp (a larger texture of a still drawing).
      worker_->ask(svg, at, !sharpen);
      asked_[svg] = sharpen;
    }
    if (standIn) return shown(standIn, need);
    // Nothing of it yet: a stand-in at a quarter of the scale, a sixteenth of the pixels.
    memoryUsed_ = frame_;
    const auto t0 = std::chrono::steady_clock::now();
    DrawTexture* t = upload(list, rasterizeSvg(*doc, at / kProvisional, kPad, maxSide_, &memory_));
    spent_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (t) t->provisional = true;
    return shown(t, need);
  }
  const auto t0 = std::chrono::steady_clock::now();
  memoryUsed_ = frame_;
  DrawTexture* t = upload(list, rasterizeSvg(*doc, at, kPad, maxSide_, &memory_));
  if (t) t->need = need;  // it holds still from now on if asked at this scale again
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  spent_ += took;
  const double pixels = doc->width() * doc->height() * at * at;
  if (pixels >= kLargePixels / 4 && !doc->filtered()) perPixel_ = (perPixel_ + took / pixels) / 2;
  if (t && sharpen) {
    for (auto& e : list) e->spare = e->spare || (e.get() != t && e->scale > t->scale);
  }
  return t;
}

DrawTexture* TextureCache::text(const TextStyle& style, const std::string& value, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
  const double room = maxSide_ - 2 * kPad;
  const double cap = std::min(room / style.width, room / style.height);
  std::string key = style.font + '\x1f' + std::to_string(style.size) + '\x1f' +
                    std::to_string(style.color) + '\x1f' + style.align + '\x1f' +
                    std::to_string(style.width) + '\x1f' + std::to_string(style.height) + '\x1f' +
                    value;
  Entries& list = text_[key];
  const double need = std::min(scale, cap);
  double at = need;
  DrawTexture* standIn = nullptr;
  bool sharpen = false;
  lastFinal_ = true;
  if (DrawTexture* t = find(list, need, cap, at, standIn, sharpen, nullptr)) return t;
  return upload(list, rasterizeText(style, value, at, kPad, maxSide_));
}

SDL_Texture* TextureCache::silhouette(DrawTexture& t) {
  if (t.silhouette || !t.texture) return t.silhouette.get();
  TexturePtr s(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 t.width, t.height));
  if (!s) return nullptr;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer_, &viewport);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderTarget(renderer_, s.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(t.texture.get(), alphaToWhite_);
  SDL_SetTextureColorMod(t.texture.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(t.texture.get(), 255);
  SDL_RenderCopy(renderer_, t.texture.get(), nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, before);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetTextureScaleMode(s.get(), SDL_ScaleModeLinear);
  bytes_ += t.bytes;
  t.bytes *= 2;
  t.silhouette = std::move(s);
  return t.silhouette.get();
}

void TextureCache::endFrame() {
  // Two seconds without rasterizing: a still screen keeps no raster memory.
  if (memoryUsed_ + 120 < frame_) memory_.release();
  for (auto& [k, v] : art_) {
    std::erase_if(v, [&](const auto& e) {
      if (!e->spare || e->lastUsed + kSpareFrames >= frame_) return false;
      bytes_ -= e->bytes;
      return true;
    });
  }
  auto dropStale = [&](Entries& list) {
    const bool inUse =
        std::any_of(list.begin(), list.end(), [&](const auto& e) { return e->lastUsed == frame_; });
    if (!inUse) return;
    std::erase_if(list, [&](const auto& e) {
      if (e->lastUsed + kStaleFrames >= frame_) return false;
      bytes_ -= e->bytes;
      return true;
    });
  };
  for (auto& [k, v] : art_) dropStale(v);
  for (auto it = text_.begin(); it != text_.end();) {
    // Old values of a text field are not coming back soon; drop them once unused for a while.
    std::erase_if(it->second, [&](const auto& e) {
      if (e->lastUsed + kStaleFrames >= frame_) return false;
      bytes_ -= e->bytes;
      return true;
    });
    it = it->second.empty() ? text_.erase(it) : std::next(it);
  }
  // Art of screens not shown goes first, least recently drawn first, down to what is kept;
  // then, over the budget, anything not drawn in this frame.
  dropOldest(keep_, frame_ > kAwayFrames ? frame_ - kAwayFrames : 0);
  dropOldest(budget_, frame_);
}

void TextureCache::dropOldest(std::size_t bound, std::uint64_t before) {
  while (bytes_ > bound) {
    DrawTexture* oldest = nullptr;
    Entries* in = nullptr;
    for (auto& [k, v] : art_) {
      for (auto& e : v) {
        if (e->lastUsed < before && (!oldest || e->lastUsed < oldest->lastUsed)) {
          oldest = e.get();
          in = &v;
        }
      }
    }
    if (!oldest) return;  // everything left was drawn since
    bytes_ -= oldest->bytes;
    std::erase_if(*in, [&](const auto& e) { return e.get() == oldest; });
  }
}

}  // namespace rg
