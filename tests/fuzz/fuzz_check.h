#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A broken promise of the code under fuzzing: said on stderr, then abort, which the fuzzing
// engine and the corpus replay both report as a fault with the input that caused it.
#define RG_FUZZ_CHECK(cond, what)                                                            \
  do {                                                                                       \
    if (!(cond)) {                                                                           \
      std::fprintf(stderr, "fuzz check failed: %s: %s\n", #cond, std::string(what).c_str()); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)

namespace rg::fuzz {

// One line of plain text: no line break, no control byte.
inline bool oneLine(const std::string& s) {
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < ' ' || u == 0x7f) return false;
  }
  return !s.empty();
}

}  // namespace rg::fuzz
