#include "guide/general_lines.h"

#include "guide/guide_player.h"
#include "guide/line_id.h"
#include "guide/scripts.h"

namespace rg {

GeneralLines::GeneralLines(Clip& clip) : clip_(clip) {
  nextLine_ = Handler(
      [this](Event&) {
        if (GuidePlayer* g = guide(); g && g->mouthAtRest()) clip_.play();
      },
      clip.guard());
  // Every line has a stop frame right before it, the first (frame 1) where the clip starts;
  // the last frame is a stop frame too, after the last line.
  clip.setAction(1, [this] { clip_.stop(); });
  clip.setAction(clip.totalFrames(), [this] { clip_.stop(); });
  if (const Symbol* s = clip.symbol()) {
    for (const auto& [label, frame] : s->labels) {
      if (isLineId(label) && isGeneralLine(label) && frame > 1) {
        clip.setAction(frame - 1, [this] { clip_.stop(); });
      }
    }
    for (const auto& [label, frame] : s->labels) {
      if (!isLineId(label) || !isGeneralLine(label)) continue;
      clip.setAction(frame, [this, id = label] { speak(id); });
    }
  }
}

GuidePlayer* GeneralLines::guide() const {
  return GuidePlayer::of(clip_.parent());
}

void GeneralLines::speak(const std::string& id) {
  clip_.stop();
  GuidePlayer* g = guide();
  if (!g) return;
  g->speak(id);
  // The chains' routing changes hold whether or not the line was heard.
  for (const RoutingChange& r : kRoutingChanges) {
    if (id != r.line) continue;
    if (r.change == Routing::HandOver) {
      g->handOver();
    } else {
      g->takeBack();
    }
  }
}

}  // namespace rg
