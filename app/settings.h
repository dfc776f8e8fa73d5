#pragma once

#include <array>
#include <optional>
#include <string>

namespace rg {

// Everything configurable: the ad network's identifiers and the five store links, and for the
// desktop how the simulated ad network behaves.
struct Settings {
  std::string adApplicationId = "rg-app-0000000000000001";
  std::string adInterstitialId = "rg-interstitial-0000000000000001";
  enum class Network { Fill, Offline, Fail } network = Network::Fill;
  double fillDelay = 2.0;  // seconds until a request fills on the desktop
  // Links 1 to 4: other apps of the maker; then the paid edition.
  std::array<std::string, 4> appLinks = {
      "https://play.google.com/store/apps/details?id=com.rescuegarage.puzzles",
      "https://play.google.com/store/apps/details?id=com.rescuegarage.trains",
      "https://play.google.com/store/apps/details?id=com.rescuegarage.farm",
      "https://play.google.com/store/apps/details?id=com.rescuegarage.colors",
  };
  std::string fullLink = "https://play.google.com/store/apps/details?id=com.rescuegarage.full";
};

// Parses a settings file's text. On a problem returns nothing and sets `error` to one line that
// names the key, e.g. "links.full: must be an https: or market: store details link with an id".
std::optional<Settings> parseSettings(const std::string& text, std::string& error);
std::optional<Settings> loadSettings(const std::string& file, std::string& error);

// A store link is only an address of a store's details page with an app id, so that no setting
// can make the app open anything else: https://HOST/store/apps/details?id=ID or
// market://details?id=ID, ID made of letters, digits, dots and underscores.
bool validStoreLink(const std::string& url);

}  // namespace rg
