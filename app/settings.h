#pragma once

#include <array>
#include <string>

namespace rg {

// Everything configurable: the ad network's identifiers and the five store links, and for the
// desktop how the simulated ad network behaves.
struct Settings {
  std::string adApplicationId = "rg-app-0000000000000001";
  std::string adInterstitialId = "rg-interstitial-0000000000000001";
  enum class Network { Fill, Offline, Fail } network = Network::Fill;
  double fillDelay = 2.0;  // seconds until a request fills on the desktop
  // Links 1 to 4: other apps of the maker, in the order of the more-apps page's cards (the
  // digger, the tractor, the train, the plane); then the paid edition.
  std::array<std::string, 4> appLinks = {
      "https://play.google.com/store/apps/details?id=com.rescuegarage.diggers",
      "https://play.google.com/store/apps/details?id=com.rescuegarage.farm",
      "https://play.google.com/store/apps/details?id=com.rescuegarage.trains",
      "https://play.google.com/store/apps/details?id=com.rescuegarage.planes",
  };
  std::string fullLink = "https://play.google.com/store/apps/details?id=com.rescuegarage.full";
};

}  // namespace rg
