// The parsed drawings' account, least recently used first, the same for both rasterizers.
#include "platform/art/svg_document.h"

namespace rg {

void ParsedDrawings::use(const SvgDocument& d) {
  if (auto it = where_.find(&d); it != where_.end()) {
    order_.splice(order_.begin(), order_, it->second);
  } else {
    order_.push_front(&d);
    where_.emplace(&d, order_.begin());
    bytes_ += d.parsedBytes();
  }
  // The one in use stays, however large. In the browser letting go frees nothing (release), but
  // the account is kept alike.
  while (bytes_ > budget_ && order_.size() > 1) {
    const SvgDocument* last = order_.back();
    last->release();
    forget(*last);
  }
}

void ParsedDrawings::forget(const SvgDocument& d) {
  auto it = where_.find(&d);
  if (it == where_.end()) return;
  bytes_ -= d.parsedBytes();
  order_.erase(it->second);
  where_.erase(it);
}

}  // namespace rg
