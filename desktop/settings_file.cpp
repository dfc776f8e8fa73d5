#include "desktop/settings_file.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace rg {

namespace {

using nlohmann::json;

bool idChars(const std::string& s) {
  if (s.empty() || s.size() > 200) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
  }
  return s.front() != '.' && s.back() != '.';
}

bool hostChars(const std::string& s) {
  if (s.empty() || s.size() > 253) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  return s.front() != '.' && s.front() != '-';
}

bool adIdChars(const std::string& s) {
  if (s.empty() || s.size() > 200) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        std::string("._~:/-").find(c) == std::string::npos) {
      return false;
    }
  }
  return true;
}

// The query must be exactly id=ID, optionally followed by hl=LANG.
bool detailsQuery(const std::string& q) {
  if (q.rfind("id=", 0) != 0) return false;
  const auto amp = q.find('&');
  const std::string id = q.substr(3, amp == std::string::npos ? std::string::npos : amp - 3);
  if (!idChars(id)) return false;
  if (amp == std::string::npos) return true;
  const std::string rest = q.substr(amp + 1);
  if (rest.rfind("hl=", 0) != 0 || rest.size() > 13) return false;
  for (std::size_t i = 3; i < rest.size(); ++i) {
    if (!std::isalpha(static_cast<unsigned char>(rest[i])) && rest[i] != '_' && rest[i] != '-') {
      return false;
    }
  }
  return rest.size() > 3;
}

}  // namespace

bool validStoreLink(const std::string& url) {
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  }
  const std::string market = "market://details?";
  if (url.rfind(market, 0) == 0) return detailsQuery(url.substr(market.size()));
  const std::string https = "https://";
  if (url.rfind(https, 0) != 0) return false;
  const std::string rest = url.substr(https.size());
  const auto slash = rest.find('/');
  if (slash == std::string::npos || !hostChars(rest.substr(0, slash))) return false;
  const std::string path = "/store/apps/details?";
  if (rest.compare(slash, path.size(), path) != 0) return false;
  return detailsQuery(rest.substr(slash + path.size()));
}

std::optional<Settings> parseSettings(const std::string& text, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "settings: not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "settings: must be a JSON object";
    return std::nullopt;
  }
  Settings s;
  auto str = [&](const json& j, const std::string& key, const std::string& where,
                 std::string& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
      error = where + ": must be a non-empty string";
      return false;
    }
    out = j[key].get<std::string>();
    return true;
  };
  for (const auto& [key, value] : doc.items()) {
    if (key == "ads") {
      if (!value.is_object()) {
        error = "ads: must be an object";
        return std::nullopt;
      }
      for (const auto& [k, v] : value.items()) {
        const std::string where = "ads." + k;
        if (k == "application") {
          if (!str(value, k, where, s.adApplicationId)) return std::nullopt;
          if (!adIdChars(s.adApplicationId)) {
            error = where + ": must be letters, digits and . _ ~ : / -";
            return std::nullopt;
          }
        } else if (k == "interstitial") {
          if (!str(value, k, where, s.adInterstitialId)) return std::nullopt;
          if (!adIdChars(s.adInterstitialId)) {
            error = where + ": must be letters, digits and . _ ~ : / -";
            return std::nullopt;
          }
        } else if (k == "network") {
          std::string n;
          if (!str(value, k, where, n)) return std::nullopt;
          if (n == "fill") {
            s.network = Settings::Network::Fill;
          } else if (n == "offline") {
            s.network = Settings::Network::Offline;
          } else if (n == "fail") {
            s.network = Settings::Network::Fail;
          } else {
            error = where + ": must be one of \"fill\", \"offline\", \"fail\"";
            return std::nullopt;
          }
        } else if (k == "fillDelay") {
          if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600) {
            error = where + ": must be a number of seconds from 0 to 600";
            return std::nullopt;
          }
          s.fillDelay = v.get<double>();
        } else {
          error = where + ": unknown setting";
          return std::nullopt;
        }
      }
    } else if (key == "links") {
      if (!value.is_object()) {
        error = "links: must be an object";
        return std::nullopt;
      }
      for (const auto& [k, v] : value.items()) {
        const std::string where = "links." + k;
        std::string* slot = nullptr;
        if (k == "app1") slot = &s.appLinks[0];
        if (k == "app2") slot = &s.appLinks[1];
        if (k == "app3") slot = &s.appLinks[2];
        if (k == "app4") slot = &s.appLinks[3];
        if (k == "full") slot = &s.fullLink;
        if (!slot) {
          error = where + ": unknown setting";
          return std::nullopt;
        }
        if (!v.is_string() || !validStoreLink(v.get<std::string>())) {
          error = where + ": must be an https: or market: link to a store details page with an id";
          return std::nullopt;
        }
        *slot = v.get<std::string>();
      }
    } else {
      error = key + ": unknown setting";
      return std::nullopt;
    }
  }
  return s;
}

std::optional<Settings> loadSettings(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "settings: cannot read " + file;
    return std::nullopt;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  return parseSettings(buf.str(), error);
}

}  // namespace rg
