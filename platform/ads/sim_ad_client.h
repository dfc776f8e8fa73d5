#pragma once

#include <functional>
#include <string>

#include "engine/platform.h"
#include "engine/runtime.h"

namespace rg {

// A simulated ad network. In headless runs only the driver's commands move it; on the desktop it
// behaves as the settings say: fills a request after a delay, stays offline, or fails.
// A shown interstitial covers the app until the child closes it (closed); a failure reported
// while it shows means it is gone. While one is shown no other is ready to show: a break that
// polls then waits, and its time-out still ends it.
class SimAdClient : public AdClient {
 public:
  enum class Mode { Driven, Fill, Offline, Fail };

  SimAdClient(Runtime& rt, Mode mode, double delaySeconds = 2)
      : rt_(rt), mode_(mode), delayTicks_(int(delaySeconds * 60 + 0.5)) {}

  void initialise(const std::string& applicationId) override;
  void initialiseInterstitial(const std::string& unitId) override { unitId_ = unitId; }
  void load(const AdRequest& request) override;
  bool isLoaded() const override { return loaded_ && !showing_; }
  void show() override;

  // The network's side (the driver's `ad` commands, or the desktop's own timing).
  void finishLoad();  // the pending load fills
  void fail();
  void close();  // the child closes the shown interstitial
  void leave();  // the child leaves the app through it
  // One tick of the desktop simulation.
  void tick();

  bool showing() const { return showing_; }
  bool pending() const { return pending_; }
  const std::string& applicationId() const { return appId_; }
  const std::string& unitId() const { return unitId_; }
  // The desktop draws the shown interstitial as a card above the app.
  std::function<void(bool shown)> onShowing;

 private:
  void raise(EventType t);

  Runtime& rt_;
  Mode mode_;
  int delayTicks_;
  int countdown_ = -1;
  bool loaded_ = false;
  bool pending_ = false;
  bool showing_ = false;
  unsigned shows_ = 0;  // which show a posted "opened" belongs to
  std::string appId_, unitId_;
};

}  // namespace rg
