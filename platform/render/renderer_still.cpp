/*
 * Keeps the unchanging start of a frame in a texture and lists that texture in place of its
 * primitives. begin() opens a frame, primitive() follows each listed primitive and may swap in or
 * extend the texture, and interrupted() stops the matching for the rest of the frame. end() must
 * close the frame: it sets the goal and the keys that the next frame is matched against.
 */
#include "platform/render/renderer_still.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace rg {

// An expired root never continues, even if a new one has its address; nor does the first frame, as
// a default Frame has no root. The view is matched exactly, so the slightest shift starts over.
bool StillLayer::Frame::continuedBy(const Frame& o) const {
  const Affine& a = view;
  const Affine& b = o.view;
  const auto alive = rootAlive.lock();
  return root == o.root && alive && alive.get() == root && clip.x == o.clip.x &&
         clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h && width == o.width &&
         height == o.height && background == o.background && a.a == b.a && a.b == b.b &&
         a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

void StillLayer::begin(SDL_Renderer* r, const Frame& f) {
  r_ = r;
  frame_ = f;
  if (!last_.continuedBy(f)) {
    kept_.clear();
    lastKeys_.clear();
    frames_ = 0;
    goal_ = 0;
  }
  keys_.clear();
  costs_.clear();
  listed_ = 0;
  cost_ = 0;
  matching_ = goal_ > 0;
  keptShown_ = false;
}

void StillLayer::primitive(const StillKey& key, DrawList& list, RenderStats& stats) {
  if (list.size() > listed_) cost_ += list.cost(listed_, list.size(), frame_.clip);
  listed_ = list.size();
  const std::size_t i = keys_.size();
  keys_.push_back(key);
  costs_.push_back(cost_);
  if (!matching_) return;
  // Inside the kept run a key must match the texture's, past it the last frame's. A mismatch
  // before the swap leaves the list whole, so the frame draws everything itself.
  const bool alike =
      i < kept_.size() ? kept_[i] == key : i < lastKeys_.size() && lastKeys_[i] == key;
  if (!alike) {
    matching_ = false;
    return;
  }
  const std::size_t n = i + 1;
  // With 40 kept and a goal of 55, the 40th match swaps the list for the texture and matching goes
  // on; the 55th has take() add the other 15.
  if (n == kept_.size()) {
    // What is listed so far is in the texture already.
    list.clear();
    put(list);
    keptShown_ = true;
    stats.still = n;
    matching_ = goal_ > n;
  } else if (n == goal_) {
    matching_ = false;
    if (take(list, stats)) {
      kept_.assign(keys_.begin(), keys_.end());
      keptShown_ = true;
      stats.still = n;
    }
  }
  // The list may have just been replaced; counting from its new size keeps the texture's quad out
  // of the next cost.
  listed_ = list.size();
}

void StillLayer::interrupted() {
  matching_ = false;
  listed_ = 0;
}

void StillLayer::put(DrawList& list) {
  const SDL_Rect& c = frame_.clip;
  const float w = float(texW_), h = float(texH_);
  const float x0 = float(c.x), y0 = float(c.y), x1 = float(c.x + c.w), y1 = float(c.y + c.h);
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex v[4] = {{{x0, y0}, white, {x0 / w, y0 / h}},
                           {{x1, y0}, white, {x1 / w, y0 / h}},
                           {{x1, y1}, white, {x1 / w, y1 / h}},
                           {{x0, y1}, white, {x0 / w, y1 / h}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  const std::size_t first = list.size();
  list.add(texture_.get(), SDL_BLENDMODE_NONE, v, kQuad, Footprint::box(x0, y0, x1, y1), true);
  list.addCover(first, c);
}

bool StillLayer::take(DrawList& list, RenderStats& stats) {
  const bool onto = keptShown_;  // the list starts with the kept texture
  // Not remade while adding on, as that would lose the kept pixels.
  if (!onto && (!texture_ || texW_ != frame_.width || texH_ != frame_.height)) {
    texture_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     frame_.width, frame_.height));
    texW_ = texH_ = 0;
    if (!texture_) return false;  // no memory for it: the frame is drawn as it comes
    texW_ = frame_.width, texH_ = frame_.height;
    // Copied pixel for pixel.
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  }
  SDL_Texture* back = SDL_GetRenderTarget(r_);
  if (SDL_SetRenderTarget(r_, texture_.get()) != 0) return false;
  // Drawn onto the texture as onto the frame: hidden only by what is listed with it.
  list.submit(r_, frame_.clip, stats, onto ? nullptr : &frame_.background, onto ? 1 : 0);
  SDL_SetRenderTarget(r_, back);
  put(list);
  return true;
}

void StillLayer::end(std::uint64_t frame) {
  std::size_t alike = 0;
  const std::size_t both = std::min(keys_.size(), lastKeys_.size());
  while (alike < both && keys_[alike] == lastKeys_[alike]) ++alike;
  alike_[frames_++ % kStillFor] = alike;
  // A frame that did not begin with the kept primitives leaves nothing kept.
  if (keptShown_) {
    used_ = frame;
  } else {
    kept_.clear();
  }
  // The least of the last six counts: 12, 9, 12, 12, 10, 12 give 9.
  const std::size_t still =
      frames_ >= kStillFor ? *std::min_element(alike_.begin(), alike_.end()) : 0;
  const std::size_t base = kept_.size();
  const double stage = double(frame_.clip.w) * double(frame_.clip.h);
  goal_ = base;
  // still is at most this frame's own count, so costs_[still - 1] exists. On an 800 by 600 clip
  // the first take needs a cost of 1.3 * 480000 = 624000.
  if (still > base && (base > 0 || costs_[still - 1] >= kFirstCost * stage)) goal_ = still;
  std::swap(lastKeys_, keys_);
  last_ = frame_;
  if (kept_.empty() && goal_ == 0 && texture_ && used_ + kIdleFrames < frame) {
    texture_.reset();
    texW_ = texH_ = 0;
  }
}

}  // namespace rg
