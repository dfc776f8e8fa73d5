#pragma once

#include <memory>

#include "engine/runtime.h"
#include "platform/ads/sim_ad_client.h"

namespace rg {

// The simulated network's interstitial, drawn as a full-stage card above the app with a close
// button, so that a desktop run shows and closes ads as a device would.
class AdCard {
 public:
  AdCard(Runtime& rt, SimAdClient& ads);

 private:
  void show(bool shown);

  Runtime& rt_;
  SimAdClient& ads_;
  std::weak_ptr<DisplayObject> card_;
  Handler close_;
};

}  // namespace rg
