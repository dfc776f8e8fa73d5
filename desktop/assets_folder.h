#pragma once

#include <string>

namespace rg {

// Whether `dir` can be the app's assets folder: an existing folder with the symbol library
// (symbols/*.json) in it. Returns an empty string when it can, else one line saying why not.
// A single missing drawing or sound is no reason: the app goes on blank or silent there.
std::string assetsFolderProblem(const std::string& dir);

}  // namespace rg
