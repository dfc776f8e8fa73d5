/*
 * Turns the JSON table of toggles into rows and reports whatever it refuses as text in `problems`.
 * Reading goes from file to text to parsed document to rows: the reader checks the path and size,
 * then hands the text to the parser, which checks each row through the helpers for sound paths and
 * movements. A fault in the file or the document's outer shape ends the reading with no rows,
 * while a faulty row is dropped and the loop goes on. Rows are searched by class, both while
 * parsing, to catch duplicates, and afterwards.
 */
#include "garage/toggle_table.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/limits.h"
#include "garage/names.h"

namespace rg {

namespace {

using json = nlohmann::json;

// A sound path that stays in the assets' sound folder: "sound/" and plain names, no "." or ".."
// step, no empty step, no backslash.
bool soundPath(const std::string& p) {
  const std::string folder = "sound/";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. The bare folder "sound/" names no file and is refused.
  if (p.rfind(folder, 0) != 0 || p.size() == folder.size()) return false;
  if (p.find('\\') != std::string::npos || p.find('\0') != std::string::npos) return false;
  std::istringstream steps(p);
  // "sound/a//b.mp3" yields the steps "sound", "a", "" and "b.mp3", and the empty one refuses it.
  for (std::string step; std::getline(steps, step, '/');) {
    if (step.empty() || step == "." || step == "..") return false;
  }
  // getline yields no empty step after a final slash, so "sound/doors/" passes the loop and has to
  // be caught here.
  return p.back() != '/';
}

// A movement, or the reason it is refused.
std::string move(const json& row, const char* key, ToggleMove& out) {
  const std::string k = std::string("\"") + key + "\"";
  // The key must be known to exist before it is indexed: a const json object may not be indexed
  // with a missing key.
  if (!row.contains(key) || !row[key].is_object()) return "needs " + k + ", an object";
  const json& m = row[key];
  if (!m.contains("sound") || !m["sound"].is_string() ||
      !soundPath(m["sound"].get<std::string>())) {
    return k + " needs \"sound\", a file in the sound folder (\"sound/...\")";
  }
  out.sound = m["sound"].get<std::string>();
  // The type is tested before the value is fetched, as fetching from a wrong type throws. The
  // range is checked in long long, so a huge number is refused rather than cut down to an int; 3.0
  // is refused too, being stored as a float.
  if (!m.contains("frame") || !m["frame"].is_number_integer() || m["frame"].get<long long>() < 1 ||
      m["frame"].get<long long>() > kMaxFrames) {
    return k + " needs \"frame\", a whole frame number from 1 to " + std::to_string(kMaxFrames);
  }
  out.frame = m["frame"].get<int>();
  if (m.contains("line") && !m["line"].is_null()) {
    if (!m["line"].is_string() || m["line"].get<std::string>().empty()) {
      return k + ": \"line\" must be a guide line's identifier, or null";
    }
    out.line = m["line"].get<std::string>();
  }
  // An empty string means accepted. On a refusal `out` may already hold some fields, so the caller
  // must drop it.
  return {};
}

}  // namespace

// The pointer leads into `rows`: adding a row may move them and leave it dangling.
const ToggleRow* ToggleTable::find(const std::string& cls) const {
  for (const ToggleRow& r : rows) {
    if (r.cls == cls) return &r;
  }
  return nullptr;
}

ToggleTable parseToggleTable(const std::string& text, const std::string& file,
                             std::vector<std::string>& problems) {
  ToggleTable table;
  // Checked here as well as in the reader, since this function can be given text that did not come
  // from a file.
  if (text.size() > kMaxToggleTableBytes) {
    problems.push_back(file + ": larger than the " + std::to_string(kMaxToggleTableBytes >> 10) +
                       " KiB the table may be; skipped");
    return table;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back(file + ": not valid JSON");
    return table;
  }
  if (!doc.is_object() || !doc.contains("toggles") || !doc["toggles"].is_array()) {
    problems.push_back(file + ": expected an object with \"toggles\", a list");
    return table;
  }
  table.read = true;
  // Counts refused rows too, from 1, so a message's number matches the row's place in the list.
  std::size_t n = 0;
  for (const json& j : doc["toggles"]) {
    ++n;
    if (!j.is_object() || !j.contains("class") || !j["class"].is_string() ||
        j["class"].get<std::string>().empty()) {
      problems.push_back(file + ": row " + std::to_string(n) +
                         ": expected an object with \"class\", a class name");
      continue;
    }
    ToggleRow row;
    row.cls = j["class"].get<std::string>();
    const std::string at = file + ": part '" + row.cls + "': ";
    // Only accepted rows are in the table, so a class whose first row was refused may still be
    // given by a later one.
    if (table.find(row.cls)) {
      problems.push_back(at + "given twice; the first row stays");
      continue;
    }
    std::string wrong;
    if (j.contains("button") && !j["button"].is_null()) {
      if (j["button"].is_string() && !j["button"].get<std::string>().empty()) {
        row.button = j["button"].get<std::string>();
      } else {
        wrong = "\"button\" must be the name of a button of its body, or null";
      }
    }
    // Each check runs only while nothing is wrong yet, so a row reports its first fault alone.
    if (wrong.empty()) wrong = move(j, "open", row.open);
    if (wrong.empty()) wrong = move(j, "close", row.close);
    if (!wrong.empty()) {
      problems.push_back(at + wrong + "; it stays closed and silent");
      continue;
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

ToggleTable readToggleTable(const std::string& assetsDir, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  const std::string file = names::garage::kToggleTable;
  const fs::path path = fs::path(assetsDir) / file;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    problems.push_back(file + ": cannot be read: it is a folder");
    return {};
  }
  // A missing file passes the folder test and is reported here, through `ec`.
  const auto size = fs::file_size(path, ec);
  if (ec) {
    problems.push_back(file + ": cannot be read: " + ec.message());
    return {};
  }
  if (size > kMaxToggleTableBytes) {
    problems.push_back(file + ": is " + std::to_string(size) + " bytes, larger than the " +
                       std::to_string(kMaxToggleTableBytes >> 10) +
                       " KiB the table may be; "
                       "skipped");
    return {};
  }
  // Binary mode keeps the bytes read equal to the size measured; text mode may translate line
  // ends.
  std::ifstream in(path, std::ios::binary);
  std::string text(std::size_t(size), '\0');
  // A file that has become shorter than its measured size fails here. An empty file reads well and
  // is then refused by the parser as invalid JSON.
  if (!in || !in.read(text.data(), std::streamsize(size))) {
    problems.push_back(file + ": cannot be read");
    return {};
  }
  return parseToggleTable(text, file, problems);
}

}  // namespace rg
