#pragma once

#include <optional>
#include <string>

#include "app/settings.h"

namespace rg {

// Parses a settings file's text. On a problem returns nothing and sets `error` to one line that
// names the key, e.g. "links.full: must be an https: or market: store details link with an id".
std::optional<Settings> parseSettings(const std::string& text, std::string& error);
std::optional<Settings> loadSettings(const std::string& file, std::string& error);

// A store link is only an address of a store's details page with an app id, so that no setting
// can make the app open anything else: https://HOST/store/apps/details?id=ID or
// market://details?id=ID, ID made of letters, digits, dots and underscores.
bool validStoreLink(const std::string& url);

}  // namespace rg
