#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/settings.h"

namespace rg {

// A settings file is small; anything larger is not one.
inline constexpr std::size_t kSettingsLimit = 64 * 1024;

// Parses a settings file's text. On a problem returns nothing and sets `error` to one line that
// names the key, e.g. "links.full: must be https://play.google.com/store/apps/details?id=... or
// market://details?id=... (no id parameter)". Keys that are not known are quoted and shortened;
// a key given twice in one object is refused.
std::optional<Settings> parseSettings(const std::string& text, std::string& error);
// Reads at most kSettingsLimit bytes of `file`, then parses them.
std::optional<Settings> loadSettings(const std::string& file, std::string& error);

// A store link opens only the store's own details page of an app, so that no setting can make
// the app open anything else:
//   https://play.google.com/store/apps/details?PARAMETERS
//   market://details?PARAMETERS
// PARAMETERS are NAME=VALUE pairs joined by '&', in any order, each name at most once; exactly
// one is `id`, a package id (two or more dot-separated parts, each a letter then letters, digits
// or '_'). Names are letters, digits, '_', '.', '-'; values are letters, digits, '.', '_', '~',
// '-' and %XX escapes. Returns an empty string for a good link, else what is wrong with it.
std::string storeLinkProblem(const std::string& url);
inline bool validStoreLink(const std::string& url) {
  return storeLinkProblem(url).empty();
}

}  // namespace rg
