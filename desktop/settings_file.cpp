/*
 * Turns the text of a settings file into Settings, or into one line saying what is wrong. The JSON
 * parser reports its events to a duplicate-key watcher as it builds the document; the finished
 * document is then walked key by key, and the first problem ends the walk with no settings at all.
 * Store links pass through a chain of their own: the whole URL, then its query, then each name and
 * value. Those link checks return the problem as text, where an empty string means none was found.
 */
#include "desktop/settings_file.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "desktop/input_file.h"
#include "platform/base/parse_number.h"

namespace rg {

namespace {

using nlohmann::json;

// The cast matters where char is signed: a byte above 0x7f would reach isalnum as a negative
// number, which that function does not accept.
bool alnum(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool alpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool hexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool adIdChars(const std::string& s) {
  if (s.empty() || s.size() > 200) return false;
  for (char c : s) {
    if (!alnum(c) && std::string("._~:/-").find(c) == std::string::npos) return false;
  }
  return true;
}

// An app's package id: com.example.app.
bool packageId(const std::string& s) {
  if (s.empty() || s.size() > 255) return false;
  std::size_t parts = 0, start = 0;
  // The <= gives a trailing dot one more round: in "com.app." start reaches 8, the size, and the
  // empty last part is refused. "com.app" leaves the loop with start at 8, past its size of 7, and
  // two parts.
  while (start <= s.size()) {
    const std::size_t dot = std::min(s.find('.', start), s.size());
    const std::string part = s.substr(start, dot - start);
    if (part.empty() || !alpha(part[0])) return false;
    for (char c : part) {
      if (!alnum(c) && c != '_') return false;
    }
    ++parts;
    start = dot + 1;
  }
  return parts >= 2;
}

bool parameterName(const std::string& s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s) {
    if (!alnum(c) && c != '_' && c != '.' && c != '-') return false;
  }
  return true;
}

bool parameterValue(const std::string& s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '%') {
      // Both digits must lie inside the string: "a%2" has size 3 and i at 1, so 3 >= 3 refuses it,
      // while "a%20" has size 4 and passes. The bound is tested before the digits are read.
      if (i + 2 >= s.size() || !hexDigit(s[i + 1]) || !hexDigit(s[i + 2])) return false;
      i += 2;
    } else if (!alnum(c) && c != '.' && c != '_' && c != '~' && c != '-') {
      return false;
    }
  }
  return true;
}

// Takes what follows the '?'. As in packageId, <= makes a trailing '&' yield one more, empty pair,
// which is refused for having no '='.
std::string queryProblem(const std::string& q) {
  if (q.empty()) return "no id parameter";
  std::set<std::string> names;
  bool id = false;
  std::size_t start = 0;
  while (start <= q.size()) {
    const std::size_t amp = std::min(q.find('&', start), q.size());
    const std::string pair = q.substr(start, amp - start);
    const auto eq = pair.find('=');
    if (eq == std::string::npos) return "a parameter without '='";
    // The split is at the first '='; a second one stays in the value, where neither packageId nor
    // parameterValue accepts it.
    const std::string name = pair.substr(0, eq), value = pair.substr(eq + 1);
    if (!parameterName(name)) return "a parameter name that is not well formed";
    if (!names.insert(name).second) return "parameter '" + name + "' given twice";
    if (name == "id") {
      if (!packageId(value)) return "the id is not a package id like com.example.app";
      id = true;
    } else if (!parameterValue(value)) {
      return "parameter '" + name + "' has a value that is not well formed";
    }
    start = amp + 1;
  }
  return id ? "" : "no id parameter";
}

constexpr const char* kLinkRule =
    "must be https://play.google.com/store/apps/details?id=... or market://details?id=...";

// Keys of every object, by depth, as the parser meets them: a key met twice in one object is a
// mistake that JSON itself allows, and the last value would silently win.
class DuplicateKeys {
 public:
  // The parser reports an object's start at the depth around it and its keys one deeper: the
  // outermost object starts at 0 and its keys come at 1. That is why the set for d + 1 is prepared
  // here and keys are looked up at d.
  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    const auto d = std::size_t(depth);
    if (event == json::parse_event_t::object_start) {
      if (seen_.size() < d + 2) seen_.resize(d + 2);
      // Objects at the same depth share a set in turn, so it is emptied for each: the same key in
      // two sibling objects is no duplicate.
      seen_[d + 1].clear();
    } else if (event == json::parse_event_t::key && d < seen_.size()) {
      const std::string key = parsed.get<std::string>();
      if (path_.size() < d + 1) path_.resize(d + 1);
      path_[d] = key;
      if (!seen_[d].insert(key).second && duplicate_.empty()) {
        // Only the first duplicate is kept, as a dotted path from depth 1: a second "network"
        // inside "ads" gives "ads.network".
        for (std::size_t i = 1; i <= d; ++i) duplicate_ += (i > 1 ? "." : "") + path_[i];
      }
    }
    // Returning false would make the parser drop the value from the document.
    return true;
  }
  const std::string& duplicate() const { return duplicate_; }

 private:
  std::vector<std::set<std::string>> seen_;
  std::vector<std::string> path_;
  std::string duplicate_;
};

}  // namespace

std::string storeLinkProblem(const std::string& url) {
  if (url.size() > 2048) return "longer than 2048 characters";
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u >= 0x7f) return "spaces, control or non-ASCII characters";
  }
  for (const std::string prefix :
       {"https://play.google.com/store/apps/details?", "market://details?"}) {
    // Searching backwards from position 0 can match only at the start. Each prefix ends in '?', so
    // scheme, host and path must match exactly and only the query is left to check.
    if (url.rfind(prefix, 0) == 0) return queryProblem(url.substr(prefix.size()));
  }
  return "not the store's details page";
}

std::optional<Settings> parseSettings(const std::string& text, std::string& error) {
  DuplicateKeys keys;
  json doc;
  try {
    // The parser takes its callback by value; without std::ref it would fill a copy, and keys
    // would stay empty.
    doc = json::parse(text, std::ref(keys));
  } catch (const json::parse_error& e) {
    error = "settings: not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return std::nullopt;
  } catch (const json::out_of_range&) {
    // 1e999 is JSON, but no double holds it.
    error = "settings: a number is too large to read";
    return std::nullopt;
  }
  if (!keys.duplicate().empty()) {
    error = "settings: " + quote(keys.duplicate()) + " is given twice";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "settings: must be a JSON object";
    return std::nullopt;
  }
  auto unknown = [&](const std::string& path) {
    error = "settings: unknown setting " + quote(path);
    return std::nullopt;
  };
  // Keys absent from the file keep the defaults of Settings, so "{}" is a valid file.
  Settings s;
  auto str = [&](const json& v, const std::string& where, std::string& out) {
    if (!v.is_string() || v.get<std::string>().empty()) {
      error = where + ": must be a non-empty string";
      return false;
    }
    out = v.get<std::string>();
    return true;
  };
  // Members come in sorted key order, not file order, so with several mistakes the one reported is
  // the first by name.
  for (const auto& [key, value] : doc.items()) {
    if (key == "ads") {
      if (!value.is_object()) {
        error = "ads: must be an object";
        return std::nullopt;
      }
      for (const auto& [k, v] : value.items()) {
        const std::string where = "ads." + k;
        if (k == "application" || k == "interstitial") {
          std::string& slot = k == "application" ? s.adApplicationId : s.adInterstitialId;
          // The slot is filled before its characters are checked; a refusal discards the whole of
          // s, so the caller does not see the bad value.
          if (!str(v, where, slot)) return std::nullopt;
          if (!adIdChars(slot)) {
            error = where + ": must be at most 200 letters, digits and . _ ~ : / -";
            return std::nullopt;
          }
        } else if (k == "network") {
          static const std::map<std::string, Settings::Network> modes = {
              {"fill", Settings::Network::Fill},
              {"offline", Settings::Network::Offline},
              {"fail", Settings::Network::Fail}};
          // A value that is not a string takes the same path as an unknown mode.
          const auto it = v.is_string() ? modes.find(v.get<std::string>()) : modes.end();
          if (it == modes.end()) {
            error = where + ": must be one of \"fill\", \"offline\", \"fail\"";
            return std::nullopt;
          }
          s.network = it->second;
        } else if (k == "fillDelay") {
          // The type test comes first because get<double> throws on a string or an object. Both
          // ends, 0 and 600, are accepted.
          if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > 600) {
            error = where + ": must be a number of seconds from 0 to 600";
            return std::nullopt;
          }
          s.fillDelay = v.get<double>();
        } else {
          return unknown("ads." + k);
        }
      }
    } else if (key == "links") {
      if (!value.is_object()) {
        error = "links: must be an object";
        return std::nullopt;
      }
      for (const auto& [k, v] : value.items()) {
        static const char* names[] = {"app1", "app2", "app3", "app4"};
        // A slot still null after the loop means that the key names no link.
        std::string* slot = k == "full" ? &s.fullLink : nullptr;
        for (std::size_t i = 0; i < 4; ++i) {
          if (k == names[i]) slot = &s.appLinks[i];
        }
        if (!slot) return unknown("links." + k);
        if (!v.is_string()) {
          error = "links." + k + ": " + kLinkRule;
          return std::nullopt;
        }
        if (std::string why = storeLinkProblem(v.get<std::string>()); !why.empty()) {
          error = "links." + k + ": " + kLinkRule + " (" + why + ")";
          return std::nullopt;
        }
        *slot = v.get<std::string>();
      }
    } else {
      return unknown(key);
    }
  }
  return s;
}

std::optional<Settings> loadSettings(const std::string& file, std::string& error) {
  auto text = readInputFile(file, kSettingsLimit, "the settings file", error);
  if (!text) return std::nullopt;
  return parseSettings(*text, error);
}

}  // namespace rg
