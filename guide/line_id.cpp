/*
 * Matches a string against the line identifier's shape by fixed positions, with plain ASCII ranges
 * so that the locale has no influence.
 */
#include "guide/line_id.h"

namespace rg {

namespace {

bool upper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool digit(char c) {
  return c >= '0' && c <= '9';
}
bool part(const std::string& s, std::size_t at) {
  return s[at] == '_' && digit(s[at + 1]) && digit(s[at + 2]);
}

}  // namespace

bool isLineId(const std::string& s) {
  // This test must come first: it keeps the fixed indexes below inside the string, up to 4 or up
  // to 7.
  if (s.size() != 5 && s.size() != 8) return false;
  if (!upper(s[0]) || !upper(s[1]) || !part(s, 2)) return false;
  return s.size() == 5 || part(s, 5);
}

}  // namespace rg
