/*
 * Builds the symbol library from the JSON timeline files of the assets folder and reports what it
 * had to leave out as problem lines instead of failing. load reads the files in path order and
 * hands each to addFile, which turns entries into drawings, text fields or clips. A reader that
 * meets bad data throws, and addFile catches per symbol, so one bad entry does not stop the rest.
 * Placements refer to symbols by name, across files, so link must run after the last file; it then
 * removes clips that contain themselves or nest too deep.
 */
#include "engine/library.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/bounded_file.h"
#include "engine/leaves.h"
#include "engine/limits.h"

namespace rg {

namespace {

using nlohmann::json;

// Bad data in a symbol. Caught in addFile it costs that symbol; caught in readBleed it costs just
// the bleed.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Twelve significant digits keep limits readable: 1234567 prints whole, where the stream's default
// six would give 1.23457e+06.
std::string show(double d) {
  std::ostringstream o;
  o << std::setprecision(12) << d;
  return o.str();
}

std::string quoted(const std::string& key) {
  return "'" + key + "'";
}

// A number of the format, refused with its key when it is not finite or lies outside lo to hi.
double number(const json& j, const std::string& key, double fallback, double lo, double hi) {
  // The fallback is returned unchecked; the range applies to values from the file.
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_number()) throw Bad(quoted(key) + " must be a number");
  const double d = v.get<double>();
  // NaN compares false with both bounds, so the range test alone would let it through.
  if (!std::isfinite(d) || d < lo || d > hi) {
    throw Bad(quoted(key) + " is " + show(d) + ", outside " + show(lo) + " to " + show(hi));
  }
  return d;
}

// Keeps "not given" apart from zero, which a keyframe needs: a property it does not mention stays
// unset. The 0 passed on is never used, since the key is known to exist by then.
std::optional<double> maybe(const json& j, const std::string& key, double lo, double hi) {
  if (!j.contains(key)) return std::nullopt;
  return number(j, key, 0, lo, hi);
}

// A whole number from lo to hi; `what` says what it is in the message.
int whole(const json& v, const std::string& what, int lo, int hi) {
  // A value that is no number becomes NaN and fails the test below with the same message. 3.0
  // passes as whole, 3.5 does not.
  const double d = v.is_number() ? v.get<double>() : NAN;
  if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) {
    throw Bad(what + " must be a whole number from " + std::to_string(lo) + " to " +
              std::to_string(hi));
  }
  return int(d);
}

unsigned colour(const json& j, const char* key, unsigned fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  // Bits above the low 24 are dropped, so a number that carries an alpha byte on top keeps just
  // its red, green and blue.
  if (v.is_number_unsigned()) return v.get<unsigned>() & 0xffffffu;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // The digits are checked first because stoul stops quietly at the first character it cannot
    // read: "#12zzzz" would otherwise pass as 0x12.
    if (s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
          return std::isxdigit((unsigned char)c);
        })) {
      return unsigned(std::stoul(s.substr(1), nullptr, 16));
    }
  }
  throw Bad(std::string("'") + key + "' must be a colour like \"#ff8800\"");
}

std::string text(const json& j, const char* key, const std::string& fallback) {
  if (!j.contains(key)) return fallback;
  if (!j.at(key).is_string()) throw Bad(std::string("'") + key + "' must be a string");
  return j.at(key).get<std::string>();
}

// A test on the text of the path alone; the disk is not consulted. Parts are compared whole, so
// "a..b/c.svg" passes while "a/../c.svg" is refused, even though it would end up inside the
// folder.
bool safeRelative(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(p)) {
    if (part == "..") return false;
  }
  return true;
}

void readPlaced(const json& c, PlacedState& s) {
  s.x = number(c, "x", s.x, -kMaxCoordinate, kMaxCoordinate);
  s.y = number(c, "y", s.y, -kMaxCoordinate, kMaxCoordinate);
  // "scale" serves as the fallback for each axis, so scale 2 with scaleY 3 gives scaleX 2 and
  // scaleY 3.
  const double both = number(c, "scale", 1, -kMaxScale, kMaxScale);
  s.scaleX = number(c, "scaleX", both, -kMaxScale, kMaxScale);
  s.scaleY = number(c, "scaleY", both, -kMaxScale, kMaxScale);
  s.rotation = number(c, "rotation", s.rotation, -kMaxRotation, kMaxRotation);
  s.alpha = number(c, "alpha", s.alpha, 0, 1);
}

Keyframe readKey(const json& k, int frames, const std::string& where) {
  if (!k.is_object() || !k.contains("frame") || !k["frame"].is_number()) {
    throw Bad(where + ": each key needs a whole 'frame'");
  }
  const double f = k["frame"].get<double>();
  // Tested before whole() so that a frame beyond the clip gets its own message; whole() then
  // refuses fractions such as 2.5.
  if (!(f >= 1 && f <= frames))
    throw Bad(where + ": key frame " + show(f) + " is outside the clip");
  Keyframe key;
  key.frame = whole(k["frame"], where + ": a key's 'frame'", 1, frames);
  key.x = maybe(k, "x", -kMaxCoordinate, kMaxCoordinate);
  key.y = maybe(k, "y", -kMaxCoordinate, kMaxCoordinate);
  // These conditions ask whether a value was given, not whether it is nonzero, so a scale of 0
  // counts. The single axes come after "scale" because they override it.
  if (auto both = maybe(k, "scale", -kMaxScale, kMaxScale)) key.scaleX = key.scaleY = both;
  if (auto sx = maybe(k, "scaleX", -kMaxScale, kMaxScale)) key.scaleX = sx;
  if (auto sy = maybe(k, "scaleY", -kMaxScale, kMaxScale)) key.scaleY = sy;
  key.rotation = maybe(k, "rotation", -kMaxRotation, kMaxRotation);
  key.alpha = maybe(k, "alpha", 0, 1);
  if (k.contains("tween")) {
    if (!k["tween"].is_boolean()) throw Bad(where + ": a key's 'tween' must be true or false");
    key.tween = k["tween"].get<bool>();
  }
  return key;
}

bool hitArea(const json& j) {
  if (!j.contains("hitArea")) return false;
  if (!j["hitArea"].is_boolean()) throw Bad("'hitArea' must be true or false");
  return j["hitArea"].get<bool>();
}

TextStyle readText(const json& t) {
  if (!t.is_object()) throw Bad("'text' must be an object");
  TextStyle s;
  // The ranges reach below zero on purpose of the check further down, which refuses zero and
  // negative sizes with one clear message.
  s.width = number(t, "width", s.width, -kMaxTextSide, kMaxTextSide);
  s.height = number(t, "height", s.height, -kMaxTextSide, kMaxTextSide);
  s.size = number(t, "size", s.size, -kMaxTextSize, kMaxTextSize);
  s.color = colour(t, "color", s.color);
  s.font = text(t, "font", s.font);
  s.align = text(t, "align", s.align);
  s.value = text(t, "value", "");
  if (s.width <= 0 || s.height <= 0 || s.size <= 0) {
    throw Bad("text width, height and size must be positive");
  }
  if (s.align != "left" && s.align != "center" && s.align != "right") {
    throw Bad("'align' must be \"left\", \"center\" or \"right\"");
  }
  // The limit counts bytes, not characters; a letter outside ASCII takes two or more in UTF-8.
  if (s.value.size() > kMaxTextLength) {
    throw Bad("'value' is longer than " + std::to_string(kMaxTextLength) + " bytes");
  }
  return s;
}

Point readOrigin(const json& j) {
  if (!j.contains("origin")) return {};
  const json& o = j["origin"];
  if (!o.is_array() || o.size() != 2) throw Bad("'origin' must be [x, y]");
  // Wrapped as an object so that number() can do the checking and name the faulty half as 'x' or
  // 'y'.
  const json pair = {{"x", o[0]}, {"y", o[1]}};
  return {number(pair, "x", 0, -kMaxCoordinate, kMaxCoordinate),
          number(pair, "y", 0, -kMaxCoordinate, kMaxCoordinate)};
}

// A timeline file's text, or why there is none.
bool readTimeline(const std::filesystem::path& f, std::string& body, std::string& why) {
  // On success only body is set, on failure only why.
  ReadFault fault;
  auto text = readBoundedFile(f.string(), kMaxTimelineBytes, FileKinds::Regular, fault);
  if (!text) {
    why = assetReadProblem(fault, kMaxTimelineBytes, "a timeline file");
    if (fault.kind == ReadFault::Kind::TooLarge) why += "; skipped";
    return false;
  }
  body = std::move(*text);
  return true;
}

}  // namespace

Library Library::load(const std::string& assetsDir, ArtShapes* shapes,
                      std::vector<std::string>& problems) {
  Library lib;
  namespace fs = std::filesystem;
  // With an error code the directory iterator reports a missing or unreadable folder through ec
  // instead of throwing out of load.
  std::error_code ec;
  const fs::path dir = fs::path(assetsDir) / "symbols";
  std::vector<fs::path> files;
  // A failed open or step sets ec and ends the loop; files found before the failure are still
  // loaded.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) {
    problems.push_back(dir.string() + ": cannot read the symbol folder");
  } else if (files.empty()) {
    problems.push_back(dir.string() + ": no timeline files (*.json)");
  }
  // Directory order is unspecified. Sorting makes it certain which file wins when two define the
  // same name, since addFile keeps the first.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = "symbols/" + f.filename().string();
    std::string body, why;
    if (!readTimeline(f, body, why)) {
      problems.push_back(name + ": " + why);
      continue;
    }
    lib.addFile(name, body, shapes, problems);
  }
  lib.link(problems);
  return lib;
}

// Makes the symbol without adding it to the library. A path that leaves the assets folder throws,
// but a file that is absent, unreadable or too large yields a blank symbol, so the clip that
// places it still loads. Without shapes no size can be learned, and the drawing comes out blank
// too.
Symbol Library::drawing(const std::string& name, const std::string& holder, const std::string& svg,
                        Point origin, ArtShapes* shapes, const std::string& file,
                        std::vector<std::string>& problems) {
  if (!safeRelative(svg)) {
    throw Bad("drawing path '" + svg + "' must stay inside the assets folder");
  }
  Symbol s;
  s.name = name;
  s.kind = SymbolKind::Art;
  s.file = file;
  s.svg = svg;
  s.origin = origin;
  const Rect extent = shapes ? shapes->extent(svg) : Rect{};
  std::string wrong;
  if (extent.empty()) {
    wrong = shapes ? shapes->problem(svg) : std::string();
    if (wrong.empty()) wrong = "is missing or broken";
  } else if (extent.width() > kMaxDrawingSide || extent.height() > kMaxDrawingSide) {
    wrong = "is larger than " + show(kMaxDrawingSide) + " units a side";
  }
  // brokenDrawings_ holds paths already reported, so a file used by many symbols is named once,
  // with the first holder that met it.
  if (!wrong.empty()) {
    // Blank: empty bounds, so it draws nothing and is never touched, and its holder lives on.
    if (brokenDrawings_.insert(svg).second) {
      problems.push_back(file + ": symbol '" + holder + "': drawing '" + svg + "' " + wrong +
                         "; it shows blank");
    }
    return s;
  }
  // Bounds are relative to the origin, which becomes local (0, 0): an extent of 0 to 100 with
  // origin 50 gives -50 to 50. Picture::ownHit adds the origin back.
  s.bounds = {extent.x0 - origin.x, extent.y0 - origin.y, extent.x1 - origin.x,
              extent.y1 - origin.y};
  return s;
}

// Nothing thrown while reading a bleed leaves this method, so a fault here never costs the symbol
// itself. The caller must have set the kind to Art already for a list to be accepted.
void Library::readBleed(const json& j, Symbol& s, ArtShapes* shapes, const std::string& file,
                        std::vector<std::string>& problems) {
  if (!j.contains("bleed")) return;
  const json& b = j["bleed"];
  try {
    if (b.is_boolean()) {
      s.bleeds = b.get<bool>();
      return;
    }
    if (!b.is_array()) throw Bad("must be true, false or a list of drawings");
    if (s.kind != SymbolKind::Art) throw Bad("is a list of drawings, which only a drawing has");
    if (b.size() > kMaxBleedPieces) {
      throw Bad("has " + std::to_string(b.size()) + " drawings, more than " +
                std::to_string(kMaxBleedPieces));
    }
    // Collected aside and moved in at the end, so a fault in the third piece leaves no bleed at
    // all, not the first two. A piece whose file is missing is no fault: it stays in the list as a
    // blank drawing.
    std::vector<Symbol> pieces;
    for (std::size_t i = 0; i < b.size(); ++i) {
      const json& piece = b[i];
      const std::string which = "drawing " + std::to_string(i + 1);
      if (!piece.is_object() || !piece.contains("svg")) throw Bad(which + " gives no 'svg'");
      // This inner catch adds which piece was at fault; the outer one adds the file and the
      // symbol.
      try {
        const std::string svg = text(piece, "svg", "");
        pieces.push_back(
            drawing(s.name + " bleed", s.name, svg, readOrigin(piece), shapes, file, problems));
      } catch (const std::exception& e) {
        throw Bad(which + ": " + e.what());
      }
    }
    s.bleed = std::move(pieces);
  } catch (const std::exception& e) {
    problems.push_back(file + ": symbol '" + s.name + "': 'bleed' " + e.what() +
                       "; it shows without one");
  }
}

void Library::addFile(const std::string& file, const std::string& body, ArtShapes* shapes,
                      std::vector<std::string>& problems) {
  if (body.size() > kMaxTimelineBytes) {
    problems.push_back(file + ": larger than the " + std::to_string(kMaxTimelineBytes >> 20) +
                       " MiB a timeline file may be; skipped");
    return;
  }
  // With the last argument false a syntax error gives a discarded value instead of an exception.
  json doc = json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back(file + ": not valid JSON");
    return;
  }
  if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
    problems.push_back(file + ": expected an object with \"symbols\"");
    return;
  }
  for (const auto& [name, j] : doc["symbols"].items()) {
    if (auto first = definedIn_.find(name); first != definedIn_.end()) {
      problems.push_back(file + ": symbol '" + name + "': already defined in " + first->second +
                         "; this definition is skipped");
      continue;
    }
    // The name is claimed before its definition is checked. If the definition then fails, a later
    // file still cannot supply the name, and link does not report placements of it as unknown, as
    // the failure has its own problem line.
    definedIn_.emplace(name, file);
    try {
      if (!j.is_object()) throw Bad("must be an object");
      const bool touchArea = hitArea(j);
      // The keys decide the kind in this order: "svg" makes a drawing, else "text" a text field,
      // else the entry is a clip. Clip keys on a drawing or text field are not read.
      if (j.contains("svg")) {
        Symbol art = drawing(name, name, text(j, "svg", ""), readOrigin(j), shapes, file, problems);
        art.hitArea = touchArea;
        readBleed(j, art, shapes, file, problems);
        add(std::move(art));
        continue;
      }
      Symbol s;
      s.name = name;
      s.file = file;
      s.hitArea = touchArea;
      readBleed(j, s, shapes, file, problems);
      if (j.contains("text")) {
        s.kind = SymbolKind::Text;
        s.text = readText(j["text"]);
        add(std::move(s));
        continue;
      }
      if (j.contains("frames")) {
        const json& f = j["frames"];
        const double d = f.is_number() ? f.get<double>() : NAN;
        // Written as a negated test so that NaN, which stands for "not a number" here, is refused
        // too. It must come before the cast to int and before labels and children, which are
        // checked against s.frames.
        if (!(d >= 1 && d <= kMaxFrames && d == std::floor(d))) {
          throw Bad("'frames' must be a whole number from 1 to " + std::to_string(kMaxFrames));
        }
        s.frames = int(d);
      }
      if (j.contains("labels")) {
        if (!j["labels"].is_object()) throw Bad("'labels' must be an object");
        for (const auto& [label, f] : j["labels"].items()) {
          const double d = f.is_number_integer() ? f.get<double>() : NAN;
          if (!(d >= 1 && d <= s.frames)) {
            throw Bad("label '" + label + "' must name a frame from 1 to " +
                      std::to_string(s.frames));
          }
          s.labels[label] = int(d);
          // s.labels maps a name to its frame and keeps every name; s.frameLabels maps the other
          // way and is thinned below to one name per frame.
          s.frameLabels.emplace_back(int(d), label);
        }
        // By frame; where two labels share a frame the later name is the frame's label.
        std::stable_sort(s.frameLabels.begin(), s.frameLabels.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<int, std::string>> one;
        for (auto& l : s.frameLabels) {
          // With "idle" and "open" both on frame 5, "idle" is popped when "open" arrives, yet
          // s.labels still finds both. The stable sort has kept the names in the order they were
          // read.
          if (!one.empty() && one.back().first == l.first) one.pop_back();
          one.push_back(std::move(l));
        }
        s.frameLabels = std::move(one);
      }
      if (j.contains("children")) {
        if (!j["children"].is_array()) throw Bad("'children' must be a list");
        int index = 0;
        std::unordered_set<std::string> childNames;
        for (const json& c : j["children"]) {
          ++index;
          const std::string where = "child " + std::to_string(index);
          if (!c.is_object()) throw Bad(where + " must be an object");
          Placement p;
          p.name = text(c, "name", "");
          if (c.contains("svg")) {
            const std::string svg = text(c, "svg", "");
            // The prefix gives a drawing placed directly by path a library name of its own. It is
            // added at once, before the holder is complete, so it stays even if the holder is
            // refused later.
            p.symbol = "svg:" + svg;
            // Shared by every holder that places the same file.
            if (!find(p.symbol)) add(drawing(p.symbol, name, svg, {}, shapes, file, problems));
          } else {
            p.symbol = text(c, "symbol", "");
            if (p.symbol.empty()) throw Bad(where + " names no symbol or svg");
          }
          // Without "frames" the child is present through the whole clip. A span includes both
          // ends: [3, 10] covers eight frames.
          p.firstFrame = 1;
          p.lastFrame = s.frames;
          if (c.contains("frames")) {
            const json& f = c["frames"];
            if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() ||
                !f[1].is_number_integer()) {
              throw Bad(where + ": 'frames' must be [first, last]");
            }
            // Compared as doubles, so a huge number is refused before the cast to int could
            // overflow.
            const double first = f[0].get<double>(), last = f[1].get<double>();
            if (first < 1 || last > s.frames || first > last) {
              throw Bad(where + ": span must lie within frames 1 to " + std::to_string(s.frames));
            }
            p.firstFrame = int(first);
            p.lastFrame = int(last);
          }
          try {
            readPlaced(c, p.base);
          } catch (const Bad& e) {
            throw Bad(where + ": " + e.what());
          }
          p.mask = text(c, "mask", "");
          if (c.contains("keys")) {
            if (!c["keys"].is_array()) throw Bad(where + ": 'keys' must be a list");
            for (const json& k : c["keys"]) {
              try {
                p.keys.push_back(readKey(k, s.frames, where));
              } catch (const Bad& e) {
                const std::string what = e.what();
                // readKey's own messages already begin with the child's position, while those from
                // number() begin with the key, so only the latter get the prefix: "child 2: a
                // key's 'x' must be a number".
                throw Bad(what.rfind(where, 0) == 0 ? what : where + ": a key's " + what);
              }
            }
            // Sorted by frame whatever the order in the file; keys on the same frame keep their
            // file order.
            std::stable_sort(
                p.keys.begin(), p.keys.end(),
                [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
          }
          if (!p.name.empty()) childNames.insert(p.name);
          s.placements.push_back(std::move(p));
        }
        // Checked once all children are read, because a mask may name a child that comes later in
        // the list. A child cannot mask itself.
        for (const Placement& p : s.placements) {
          if (p.mask.empty()) continue;
          if (!childNames.count(p.mask) || p.mask == p.name) {
            throw Bad("mask '" + p.mask + "' names no other child of the clip");
          }
        }
      }
      // Reached only when the whole clip was read without a fault, so no half-read clip enters the
      // library.
      add(std::move(s));
    } catch (const std::exception& e) {
      problems.push_back(file + ": symbol '" + name + "': " + e.what());
    }
  }
}

// The key is copied first because s.name moves away with s. Drawings placed by path claim their
// name in definedIn_ here; for names addFile has claimed already, emplace changes nothing.
void Library::add(Symbol s) {
  s.index();
  std::string key = s.name;
  definedIn_.emplace(key, s.file);
  symbols_.insert_or_assign(std::move(key), std::move(s));
}

// definedIn_ keeps the name after the symbol is gone. The message comes before the erase because
// it reads the symbol's file.
void Library::remove(const std::string& name, const std::string& why,
                     std::vector<std::string>& problems) {
  auto it = symbols_.find(name);
  if (it == symbols_.end()) return;
  problems.push_back(it->second.file + ": symbol '" + name + "': " + why + "; skipped");
  symbols_.erase(it);
}

void Library::link(std::vector<std::string>& problems) {
  // The clips in name order, so that every run reports the same way.
  std::vector<const Symbol*> clips;
  for (const std::string& n : names()) {
    const Symbol& s = symbols_.at(n);
    if (s.kind == SymbolKind::Clip) clips.push_back(&s);
  }
  // Clips are numbered in name order, and the graph below works on these numbers. Drawings and
  // text fields get none: they place nothing, so they cannot close a cycle or add depth.
  std::unordered_map<std::string, int> node;
  for (std::size_t i = 0; i < clips.size(); ++i) node.emplace(clips[i]->name, int(i));

  // Placements of names that no file defines.
  std::vector<std::vector<int>> placesClips(clips.size());
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const Symbol& s = *clips[i];
    std::unordered_set<std::string> told;
    for (std::size_t k = 0; k < s.placements.size(); ++k) {
      const Placement& p = s.placements[k];
      if (auto n = node.find(p.symbol); n != node.end()) placesClips[i].push_back(n->second);
      // Asks definedIn_, not symbols_: a symbol that was refused has been reported already. told
      // limits the report to one per missing name and clip, at the first child that uses it. The
      // holder itself stays.
      if (definedIn_.count(p.symbol) || !told.insert(p.symbol).second) continue;
      problems.push_back(s.file + ": symbol '" + s.name + "': child " + std::to_string(k + 1) +
                         (p.name.empty() ? "" : " '" + p.name + "'") + " names '" + p.symbol +
                         "', which the library lacks");
    }
  }

  // Strongly connected components (Tarjan's, without recursion: the library may be deep).
  const std::size_t n = clips.size();
  // order is the visit number, -1 before the visit; low is the smallest visit number known to be
  // reachable within the open component. calls replaces the call stack: each entry holds a clip
  // and the index of its next child to follow.
  std::vector<int> order(n, -1), low(n, 0);
  std::vector<char> stacked(n, 0), gone(n, 0);
  std::vector<int> stack;
  std::vector<std::pair<int, std::size_t>> calls;
  int counter = 0;
  std::vector<std::vector<int>> cycles;
  auto open = [&](int v) {
    order[std::size_t(v)] = low[std::size_t(v)] = counter++;
    stack.push_back(v);
    stacked[std::size_t(v)] = 1;
    calls.emplace_back(v, 0);
  };
  for (std::size_t root = 0; root < n; ++root) {
    if (order[root] != -1) continue;
    open(int(root));
    while (!calls.empty()) {
      const auto v = std::size_t(calls.back().first);
      const std::size_t e = calls.back().second;
      if (e < placesClips[v].size()) {
        // Advanced before the child is opened, so that this clip resumes at its next child when
        // the child is done.
        ++calls.back().second;
        const auto w = std::size_t(placesClips[v][e]);
        if (order[w] == -1) {
          open(int(w));
        } else if (stacked[w]) {
          // Only a clip still on the stack can share a component with v; one already popped
          // belongs to a finished component and must not lower low.
          low[v] = std::min(low[v], order[w]);
        }
        continue;
      }
      calls.pop_back();
      // The step a recursive version would take on return: the child's low passes up to the clip
      // that opened it.
      if (!calls.empty()) {
        const auto up = std::size_t(calls.back().first);
        low[up] = std::min(low[up], low[v]);
      }
      // Equality marks v as the first visited of its component, which is everything from v to the
      // top of the stack. When A and B place each other, A has order 0 and B 1; B sees A and gets
      // low 0, so it waits, and A then pops both.
      if (low[v] != order[v]) continue;
      std::vector<int> component;
      int w = -1;
      do {
        w = stack.back();
        stack.pop_back();
        stacked[std::size_t(w)] = 0;
        component.push_back(w);
      } while (w != int(v));
      // A component of one clip is a cycle only if the clip places itself directly.
      const bool self = std::count(placesClips[v].begin(), placesClips[v].end(), int(v)) > 0;
      if (component.size() > 1 || self) cycles.push_back(std::move(component));
    }
  }
  for (auto& component : cycles) {
    std::sort(component.begin(), component.end());
    // One way round the cycle, from its first member back to it, for the message.
    std::unordered_map<int, int> cameFrom;
    // A breadth-first search inside the component, so the way shown is a shortest one. It ends at
    // the first clip found to place component[0], kept in last.
    std::vector<int> frontier{component[0]};
    std::unordered_set<int> member(component.begin(), component.end());
    int last = -1;
    for (std::size_t at = 0; at < frontier.size() && last < 0; ++at) {
      for (int w : placesClips[std::size_t(frontier[at])]) {
        if (!member.count(w)) continue;
        if (w == component[0]) {
          last = frontier[at];
          break;
        }
        if (cameFrom.emplace(w, frontier[at]).second) frontier.push_back(w);
      }
    }
    std::vector<std::string> way{clips[std::size_t(component[0])]->name};
    // Walks back from last and inserts each clip right after the first, which puts the way in
    // forward order: for A > B > C > A, C goes in first and B then lands before it.
    for (int at = last; at >= 0 && at != component[0]; at = cameFrom.at(at)) {
      way.insert(way.begin() + 1, clips[std::size_t(at)]->name);
    }
    std::string text;
    for (std::size_t i = 0; i < way.size(); ++i) {
      // A long way is cut to its first six clips and its last: with ten, those at 6, 7 and 8 are
      // replaced by the dots.
      if (i == 6 && way.size() > 8) {
        text += "... > ";
        i = way.size() - 1;
      }
      text += way[i] + " > ";
    }
    text += way[0];
    // Every member goes, including those the shown way does not pass. Removing one leaves its
    // clips pointer dangling, so the text is finished first and later steps must check gone before
    // they use clips[v].
    for (int v : component) {
      gone[std::size_t(v)] = 1;
      const std::string name = clips[std::size_t(v)]->name;
      remove(name, "places itself (" + text + ")", problems);
    }
  }

  // Nesting depth over what is left, children before holders; a clip that would nest too deep
  // is taken out, and its holders count it as missing.
  std::vector<int> depth(n, -1);
  for (std::size_t root = 0; root < n; ++root) {
    if (depth[root] != -1 || gone[root]) continue;
    calls.clear();
    calls.emplace_back(int(root), 0);
    depth[root] = -2;  // under way
    while (!calls.empty()) {
      const auto v = std::size_t(calls.back().first);
      const std::size_t e = calls.back().second;
      if (e < placesClips[v].size()) {
        ++calls.back().second;
        const auto w = std::size_t(placesClips[v][e]);
        // With cycles removed, a clip still under way cannot be met again here, so -1 is the only
        // state that needs a visit.
        if (!gone[w] && depth[w] == -1) {
          depth[w] = -2;
          calls.emplace_back(int(w), 0);
        }
        continue;
      }
      calls.pop_back();
      // A clip that places no other clip has depth 1, and a holder has one more than its deepest
      // remaining child: if A places B and B places C, they get 3, 2 and 1.
      int d = 1;
      for (int w : placesClips[v]) {
        if (!gone[std::size_t(w)]) d = std::max(d, 1 + std::max(0, depth[std::size_t(w)]));
      }
      // The removed clip no longer counts for its holders. Were the limit 3, in the chain A > B >
      // C > D > E the clips E, D and C get 1, 2 and 3, B would be 4 and goes, and A counts 1 and
      // stays, without that child.
      if (d > kMaxNesting) {
        gone[v] = 1;
        d = 0;
        remove(clips[v]->name,
               "places clips nested more than " + std::to_string(kMaxNesting) + " deep", problems);
      }
      depth[v] = d;
    }
  }
}

// Null for a name that was never defined, was refused or was removed by link. The pointer refers
// to the library's own symbol; the caller does not own it.
const Symbol* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

// Sorted because link numbers its clips from this list, and the order of its problem lines follows
// from it.
std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  out.reserve(symbols_.size());
  for (const auto& [k, v] : symbols_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rg
