/*
 * Moves a simulated interstitial from pending to loaded to showing. Direct calls, or tick() once a
 * countdown runs out, fill or fail the request. A filled load raises no event, so callers learn of
 * it through isLoaded().
 */
#include "platform/ads/sim_ad_client.h"

namespace rg {

void SimAdClient::initialise(const std::string& applicationId) {
  appId_ = applicationId;
  rt_.trace().event("ad init");
}

void SimAdClient::load(const AdRequest&) {
  rt_.trace().event("ad load");
  pending_ = true;
  if (mode_ == Mode::Fill || mode_ == Mode::Fail) countdown_ = delayTicks_;
}

void SimAdClient::show() {
  rt_.trace().event("ad show");
  if (!isLoaded()) return;
  loaded_ = false;
  showing_ = true;
  if (onShowing) onShowing(true);
  // The network reports the interstitial opened on the next tick, if it is still shown then.
  rt_.post([this, show = ++shows_] {
    // Closing and showing again before this runs leaves showing_ true; the number stops the older
    // post from raising a second AdOpened.
    if (showing_ && show == shows_) raise(EventType::AdOpened);
  });
}

void SimAdClient::finishLoad() {
  if (!pending_) return;
  pending_ = false;
  loaded_ = true;
}

void SimAdClient::fail() {
  pending_ = false;
  if (showing_) {
    showing_ = false;
    if (onShowing) onShowing(false);
  }
  raise(EventType::AdFailed);
}

void SimAdClient::close() {
  if (!showing_) return;
  showing_ = false;
  if (onShowing) onShowing(false);
  raise(EventType::AdClosed);
}

void SimAdClient::leave() {
  if (showing_) raise(EventType::AdLeftApp);
}

void SimAdClient::tick() {
  if (countdown_ < 0) return;
  // A countdown of 2 lets two ticks pass and acts on the third.
  if (countdown_-- > 0) return;
  countdown_ = -1;
  if (mode_ == Mode::Fill) finishLoad();
  if (mode_ == Mode::Fail) fail();
}

void SimAdClient::raise(EventType t) {
  Event e;
  e.type = t;
  emit(e);
}

}  // namespace rg
