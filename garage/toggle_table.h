#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rg {

// One movement of a door, trunk or hood: the sound it plays on reaching one of its frames, and
// the guide line it asks for as it starts (empty: none).
struct ToggleMove {
  std::string sound;
  int frame = 0;
  std::string line;
};

// A row of the table of doors, trunks and hoods (assets/parts/toggles.json): the part's class,
// the body's button that it answers (empty: its own btn1 and btn2), its opening and its closing.
struct ToggleRow {
  std::string cls;
  std::string button;
  ToggleMove open, close;
};

struct ToggleTable {
  bool read = false;  // the file was read and parsed; its rows may still have been refused
  std::vector<ToggleRow> rows;

  const ToggleRow* find(const std::string& cls) const;
};

// The largest table file read; a larger one is refused whole.
inline constexpr std::size_t kMaxToggleTableBytes = 1u << 20;

// Reads the table's text; `file` names it in messages. Each problem is added to `problems` as
// "FILE: what is wrong": a text that does not parse costs the whole table, a wrong row only
// itself. A sound must lie in the assets' sound folder ("sound/..."), so that no row can reach a
// file outside the assets.
ToggleTable parseToggleTable(const std::string& text, const std::string& file,
                             std::vector<std::string>& problems);
// Reads the table from the assets folder (names::garage::kToggleTable); a file that is missing,
// unreadable or too large is one problem.
ToggleTable readToggleTable(const std::string& assetsDir, std::vector<std::string>& problems);

}  // namespace rg
