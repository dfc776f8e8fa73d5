#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/symbol.h"

namespace rg {

class ArtShapes;

// The symbol library: every definition, loaded and checked once, immutable afterwards.
class Library {
 public:
  // Reads every `symbols/*.json` under the assets folder. Each problem found (a file that does not
  // parse, a wrong value, a missing drawing) is added to `problems` as "file: what is wrong", and
  // the symbol (or the whole file, when it does not parse) is skipped.
  static Library load(const std::string& assetsDir, ArtShapes* shapes,
                      std::vector<std::string>& problems);
  // Parses one file's text; `file` names it in messages.
  void addFile(const std::string& file, const std::string& text, ArtShapes* shapes,
               std::vector<std::string>& problems);
  void add(Symbol s);

  const Symbol* find(const std::string& name) const;
  std::size_t size() const { return symbols_.size(); }
  std::vector<std::string> names() const;

 private:
  // Node-based, so pointers to symbols stay valid as the library grows.
  std::unordered_map<std::string, Symbol> symbols_;
};

}  // namespace rg
