#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/symbol.h"

namespace rg {

class ArtShapes;

// The symbol library: every definition, loaded and checked once, immutable afterwards.
class Library {
 public:
  // Reads every `symbols/*.json` under the assets folder, then `link`s them. Each problem found is
  // added to `problems` as "file: symbol 'name': what is wrong". A file that cannot be read, is too
  // large or does not parse is skipped whole; a symbol with a wrong value is skipped; a missing or
  // broken drawing shows blank in its place and its holder lives on.
  static Library load(const std::string& assetsDir, ArtShapes* shapes,
                      std::vector<std::string>& problems);
  // Parses one file's text; `file` names it in messages. A class name that an earlier file
  // defined already keeps its first definition.
  void addFile(const std::string& file, const std::string& text, ArtShapes* shapes,
               std::vector<std::string>& problems);
  // The checks that span files, once every file is in: a placement naming a symbol that the
  // library lacks is reported (it makes nothing); symbols that place themselves, directly or
  // through others, and clips nested more than `kMaxNesting` deep are reported and taken out, so
  // that only they are lost.
  void link(std::vector<std::string>& problems);
  void add(Symbol s);

  const Symbol* find(const std::string& name) const;
  std::size_t size() const { return symbols_.size(); }
  std::vector<std::string> names() const;

 private:
  // `holder` names the symbol that a problem with the drawing is reported under.
  Symbol drawing(const std::string& name, const std::string& holder, const std::string& svg,
                 Point origin, ArtShapes* shapes, const std::string& file,
                 std::vector<std::string>& problems);
  void remove(const std::string& name, const std::string& why, std::vector<std::string>& problems);
  // A symbol's "bleed" into `s`; a wrong one is reported and dropped, and the symbol shows
  // without it.
  void readBleed(const nlohmann::json& j, Symbol& s, ArtShapes* shapes, const std::string& file,
                 std::vector<std::string>& problems);

  // Node-based, so pointers to symbols stay valid as the library grows.
  std::unordered_map<std::string, Symbol> symbols_;
  // The file that first defined each class name, loaded or not: a second definition is reported,
  // and a placement of a name skipped for its own fault is not reported again as missing.
  std::unordered_map<std::string, std::string> definedIn_;
  std::unordered_set<std::string> brokenDrawings_;  // reported once each
};

}  // namespace rg
