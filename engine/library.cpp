#include "engine/library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/leaves.h"

namespace rg {

namespace {

using nlohmann::json;

struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double number(const json& j, const char* key, double fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_number()) throw Bad(std::string("'") + key + "' must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw Bad(std::string("'") + key + "' must be finite");
  return d;
}

std::optional<double> maybe(const json& j, const char* key) {
  if (!j.contains(key)) return std::nullopt;
  return number(j, key, 0);
}

unsigned colour(const json& j, const char* key, unsigned fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (v.is_number_unsigned()) return v.get<unsigned>() & 0xffffffu;
  if (v.is_string()) {
    std::string s = v.get<std::string>();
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

bool safeRelative(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(p)) {
    if (part == "..") return false;
  }
  return true;
}

void readPlaced(const json& c, PlacedState& s) {
  s.x = number(c, "x", s.x);
  s.y = number(c, "y", s.y);
  const double both = number(c, "scale", 1);
  s.scaleX = number(c, "scaleX", both);
  s.scaleY = number(c, "scaleY", both);
  s.rotation = number(c, "rotation", s.rotation);
  s.alpha = number(c, "alpha", s.alpha);
}

Symbol artSymbol(const std::string& name, const std::string& svg, Point origin, ArtShapes* shapes,
                 const std::string& file) {
  if (!safeRelative(svg))
    throw Bad("drawing path '" + svg + "' must stay inside the assets folder");
  Symbol s;
  s.name = name;
  s.kind = SymbolKind::Art;
  s.file = file;
  s.svg = svg;
  s.origin = origin;
  const Rect extent = shapes ? shapes->extent(svg) : Rect{0, 0, 0, 0};
  if (extent.empty()) throw Bad("drawing '" + svg + "' is missing or broken");
  s.bounds = {extent.x0 - origin.x, extent.y0 - origin.y, extent.x1 - origin.x,
              extent.y1 - origin.y};
  return s;
}

}  // namespace

Library Library::load(const std::string& assetsDir, ArtShapes* shapes,
                      std::vector<std::string>& problems) {
  Library lib;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path dir = fs::path(assetsDir) / "symbols";
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) problems.push_back(dir.string() + ": cannot read the symbol folder");
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    lib.addFile("symbols/" + f.filename().string(), buf.str(), shapes, problems);
  }
  return lib;
}

void Library::addFile(const std::string& file, const std::string& body, ArtShapes* shapes,
                      std::vector<std::string>& problems) {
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
    try {
      if (!j.is_object()) throw Bad("must be an object");
      if (j.contains("svg")) {
        Point origin;
        if (j.contains("origin")) {
          const json& o = j["origin"];
          if (!o.is_array() || o.size() != 2 || !o[0].is_number() || !o[1].is_number()) {
            throw Bad("'origin' must be [x, y]");
          }
          origin = {o[0].get<double>(), o[1].get<double>()};
        }
        add(artSymbol(name, text(j, "svg", ""), origin, shapes, file));
        continue;
      }
      Symbol s;
      s.name = name;
      s.file = file;
      if (j.contains("text")) {
        const json& t = j["text"];
        if (!t.is_object()) throw Bad("'text' must be an object");
        s.kind = SymbolKind::Text;
        s.text.width = number(t, "width", s.text.width);
        s.text.height = number(t, "height", s.text.height);
        s.text.size = number(t, "size", s.text.size);
        s.text.color = colour(t, "color", s.text.color);
        s.text.font = text(t, "font", s.text.font);
        s.text.align = text(t, "align", s.text.align);
        s.text.value = text(t, "value", "");
        if (s.text.width <= 0 || s.text.height <= 0 || s.text.size <= 0) {
          throw Bad("text width, height and size must be positive");
        }
        add(std::move(s));
        continue;
      }
      const double frames = number(j, "frames", 1);
      if (frames < 1 || frames > 100000 || frames != std::floor(frames)) {
        throw Bad("'frames' must be a whole number from 1");
      }
      s.frames = int(frames);
      s.frameLabels.assign(std::size_t(s.frames), "");
      if (j.contains("labels")) {
        if (!j["labels"].is_object()) throw Bad("'labels' must be an object");
        for (const auto& [label, f] : j["labels"].items()) {
          if (!f.is_number_integer() || f.get<int>() < 1 || f.get<int>() > s.frames) {
            throw Bad("label '" + label + "' must name a frame from 1 to " +
                      std::to_string(s.frames));
          }
          s.labels[label] = f.get<int>();
          s.frameLabels[std::size_t(f.get<int>() - 1)] = label;
        }
      }
      if (j.contains("children")) {
        if (!j["children"].is_array()) throw Bad("'children' must be a list");
        int index = 0;
        for (const json& c : j["children"]) {
          ++index;
          const std::string where = "child " + std::to_string(index);
          if (!c.is_object()) throw Bad(where + " must be an object");
          Placement p;
          p.name = text(c, "name", "");
          if (c.contains("svg")) {
            const std::string svg = text(c, "svg", "");
            p.symbol = "svg:" + svg;
            if (!find(p.symbol)) add(artSymbol(p.symbol, svg, {}, shapes, file));
          } else {
            p.symbol = text(c, "symbol", "");
            if (p.symbol.empty()) throw Bad(where + " names no symbol or svg");
          }
          p.firstFrame = 1;
          p.lastFrame = s.frames;
          if (c.contains("frames")) {
            const json& f = c["frames"];
            if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() ||
                !f[1].is_number_integer()) {
              throw Bad(where + ": 'frames' must be [first, last]");
            }
            p.firstFrame = f[0].get<int>();
            p.lastFrame = f[1].get<int>();
            if (p.firstFrame < 1 || p.lastFrame > s.frames || p.firstFrame > p.lastFrame) {
              throw Bad(where + ": span must lie within frames 1 to " + std::to_string(s.frames));
            }
          }
          readPlaced(c, p.base);
          p.mask = text(c, "mask", "");
          if (c.contains("keys")) {
            if (!c["keys"].is_array()) throw Bad(where + ": 'keys' must be a list");
            for (const json& k : c["keys"]) {
              if (!k.is_object() || !k.contains("frame") || !k["frame"].is_number_integer()) {
                throw Bad(where + ": each key needs a whole 'frame'");
              }
              Keyframe key;
              key.frame = k["frame"].get<int>();
              if (key.frame < 1 || key.frame > s.frames) {
                throw Bad(where + ": key frame " + std::to_string(key.frame) +
                          " is outside the clip");
              }
              key.x = maybe(k, "x");
              key.y = maybe(k, "y");
              if (auto both = maybe(k, "scale")) key.scaleX = key.scaleY = both;
              if (auto sx = maybe(k, "scaleX")) key.scaleX = sx;
              if (auto sy = maybe(k, "scaleY")) key.scaleY = sy;
              key.rotation = maybe(k, "rotation");
              key.alpha = maybe(k, "alpha");
              key.tween = k.value("tween", false);
              p.keys.push_back(key);
            }
            std::sort(p.keys.begin(), p.keys.end(),
                      [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
          }
          s.placements.push_back(std::move(p));
        }
        for (const Placement& p : s.placements) {
          if (p.mask.empty()) continue;
          const bool named = std::any_of(s.placements.begin(), s.placements.end(),
                                         [&](const Placement& o) { return o.name == p.mask; });
          if (!named || p.mask == p.name) {
            throw Bad("mask '" + p.mask + "' names no other child of the clip");
          }
        }
      }
      add(std::move(s));
    } catch (const std::exception& e) {
      problems.push_back(file + ": symbol '" + name + "': " + e.what());
    }
  }
}

void Library::add(Symbol s) {
  s.index();
  std::string key = s.name;
  symbols_.insert_or_assign(std::move(key), std::move(s));
}

const Symbol* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : symbols_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace rg
