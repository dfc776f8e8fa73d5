#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/draw_rules.h"
#include "platform/render/renderer.h"

namespace rg {

namespace {

bool reaches(const SDL_Rect& clip, const Rect& box) {
  return !box.empty() && box.x1 > clip.x && box.x0 < clip.x + clip.w && box.y1 > clip.y &&
         box.y0 < clip.y + clip.h;
}

// The drawings a holder's frames show, each with the least and most scale it shows at, in the
// order first met.
struct Sighting {
  std::string svg;
  double least = 0, most = 0;
};

class Survey {
 public:
  Survey(const Library& library, const SDL_Rect& clip) : library_(library), clip_(clip) {}

  // Frames past this many of one holder are not looked at: a long timeline is a clip that plays
  // for long, not one screen.
  static constexpr int kFrames = 240;
  // Nesting deeper than this is not followed (the library takes out deeper clips anyway).
  static constexpr int kDepth = 16;

  void clip(const Symbol& s, int first, int last, const Affine& m, int depth) {
    if (depth > kDepth) return;
    first = std::max(first, 1);
    last = std::min({last, s.frames, first + kFrames - 1});
    std::unordered_set<std::string> masks;
    for (int f = first; f <= last; ++f) {
      masks.clear();
      for (const Placement& p : s.placements) {
        if (p.onFrame(f) && !p.mask.empty()) masks.insert(p.mask);
      }
      for (const Placement& p : s.placements) {
        if (!p.onFrame(f) || (!p.name.empty() && masks.count(p.name))) continue;
        // Only the frames where it enters or moves: elsewhere it stands as it stood.
        if (f > first && p.firstFrame < f && !p.animated()) continue;
        const Symbol* child = library_.find(p.symbol);
        if (!child) continue;
        const PlacedState st = p.stateAt(f);
        const Affine cm = m * Affine::compose(st.x, st.y, st.scaleX, st.scaleY, st.rotation);
        if (!cm.invertible()) continue;
        if (child->kind == SymbolKind::Art) {
          art(*child, cm);
        } else if (child->kind == SymbolKind::Clip) {
          clip(*child, 1, 1, cm, depth + 1);  // a clip placed anew shows its first frame
        }
      }
    }
  }

  void art(const Symbol& s, const Affine& m) {
    if (s.hitArea || s.svg.empty() || !reaches(clip_, m.apply(s.bounds))) return;
    const double scale = pixelScale(m);  // as the frames measure it
    auto [it, fresh] = index_.try_emplace(s.svg, seen.size());
    if (fresh) {
      seen.push_back({s.svg, scale, scale});
      return;
    }
    Sighting& one = seen[it->second];
    one.least = std::min(one.least, scale);
    one.most = std::max(one.most, scale);
  }

  std::vector<Sighting> seen;

 private:
  const Library& library_;
  const SDL_Rect& clip_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace

std::size_t Renderer::prefetch(const DisplayObject& holder, int first, int last,
                               const Library& library) {
  const Symbol* symbol = holder.symbol();
  if (!symbol || stageClip_.w <= 0 || stageClip_.h <= 0) return 0;
  // The holder's matrix as the frames' walk makes it: from the stage's view down its chain.
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = &holder; o; o = o->parent()) chain.push_back(o);
  Affine m = stageView_;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->localMatrix();
  if (!m.invertible()) return 0;
  Survey survey(library, stageClip_);
  if (symbol->kind == SymbolKind::Art) {
    survey.art(*symbol, m);
  } else if (symbol->kind == SymbolKind::Clip) {
    survey.clip(*symbol, first, last, m, 0);
  }
  std::size_t asked = 0;
  for (const Sighting& s : survey.seen) {
    // The same scale throughout: exactly that, as its first frame will ask. Else the level a
    // drawing growing to its largest is made at, which serves down to half of it (a pulse).
    const bool steady = s.most <= s.least * (1 + 1e-9);
    const double at = steady ? s.most : cache_.grownScale(s.most);
    asked += cache_.prefetch(s.svg, at) ? 1 : 0;
  }
  return asked;
}

}  // namespace rg
