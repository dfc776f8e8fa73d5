/*
 * Mirrors the ad client's showing callback as a card on the stage, and passes a press on its close
 * button back to the client.
 */
#include "desktop/ad_card.h"

namespace rg {

AdCard::AdCard(Runtime& rt, SimAdClient& ads) : rt_(rt), ads_(ads) {
  close_ = Handler([this](Event&) { ads_.close(); });
  ads_.onShowing = [this](bool shown) { show(shown); };
}

void AdCard::show(bool shown) {
  // The reference is weak, so a card already destroyed is skipped.
  if (auto old = card_.lock()) {
    if (old->parent()) old->parent()->removeChild(old.get());
  }
  card_.reset();
  Clip* stage = rt_.root();
  if (!shown || !stage) return;
  auto card = rt_.make("ad_card");
  if (!card) return;
  card->name = "adcard";
  stage->addChild(card);
  if (Clip* c = card->asClip()) c->start();
  if (auto close = card->find("close")) close->on(EventType::PointerDown, close_);
  card_ = card;
}

}  // namespace rg
