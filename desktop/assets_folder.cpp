/*
 * Checks a folder before the app starts and names the first reason it cannot hold the assets.
 */
#include "desktop/assets_folder.h"

#include <filesystem>

#include "platform/base/parse_number.h"

namespace rg {

std::string assetsFolderProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string name = "the assets folder " + quote(dir);
  const auto st = fs::status(dir, ec);
  if (ec || !fs::exists(st)) return name + " does not exist";
  if (!fs::is_directory(st)) return name + " is not a folder";
  const fs::path symbols = fs::path(dir) / "symbols";
  bool any = false;
  // Passing ec keeps a missing or unreadable symbols folder from throwing: the loop ends and any
  // stays false.
  for (fs::directory_iterator it(symbols, ec), end; !ec && it != end && !any; it.increment(ec)) {
    any = it->path().extension() == ".json";
  }
  if (!any) return name + " has no symbol library (symbols/*.json)";
  return {};
}

}  // namespace rg
