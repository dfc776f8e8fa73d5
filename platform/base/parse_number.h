#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace rg {

// The one way numbers are read from the command line, scripts and settings names, so that every
// parse accepts exactly the same spellings: no spaces, no plus sign, no exponent, no hex.

// A whole number: decimal digits only. False when it is not one or exceeds `max`.
inline bool parseWhole(std::string_view s, std::uint64_t max, std::uint64_t& out) {
  if (s.empty() || s.size() > 20) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > max) return false;
  out = v;
  return true;
}

// A decimal number: an optional minus, digits, an optional fraction ("12", "-3.5", "0.25", ".5").
// False when it is not one or its size exceeds `maxAbs`.
inline bool parseDecimal(std::string_view s, double maxAbs, double& out) {
  if (s.empty() || s.size() > 32) return false;
  std::size_t i = s[0] == '-' ? 1 : 0;
  std::size_t digits = 0;
  bool point = false;
  for (std::size_t j = i; j < s.size(); ++j) {
    if (s[j] >= '0' && s[j] <= '9') {
      ++digits;
    } else if (s[j] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double v = 0;
#ifdef __EMSCRIPTEN__
  // The browser build's standard library has no from_chars for doubles; the text is checked
  // above to be digits and one point, which strtod reads the same, correctly rounded.
  const std::string digitsOnly(s.substr(i));
  char* end = nullptr;
  v = std::strtod(digitsOnly.c_str(), &end);
  if (end != digitsOnly.c_str() + digitsOnly.size()) return false;
#else
  const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
#endif
  if (!(v <= maxAbs)) return false;
  out = i ? -v : v;
  return true;
}

// Text from outside (a script line, a settings key, a file name) made safe to print in one line:
// in single quotes, quotes and backslashes escaped, control and non-ASCII bytes as \xNN, and cut
// to about `max` characters with "..." so that a huge line never floods the terminal.
// A message of the app's own with text from outside in it, made safe for a terminal: control and
// non-ASCII bytes as \xNN, so that it stays one line and no escape sequence reaches the terminal,
// and cut after `max` bytes.
inline std::string escaped(std::string_view s, std::size_t max = 400) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i >= max) return out + "...";
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

inline std::string quote(std::string_view s, std::size_t max = 60) {
  static const char* hex = "0123456789abcdef";
  std::string out = "'";
  std::size_t shown = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (shown >= max) {
      out += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
    ++shown;
  }
  return out + "'";
}

}  // namespace rg
