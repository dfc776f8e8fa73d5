#pragma once

#include <string>

#include "platform/render/offscreen_renderer.h"

namespace rg {

// Writes a picture as a PNG file, safely even when run as root: only a regular file (or nothing)
// at `file` is replaced; a symbolic link, a folder, a pipe or a device there is refused. The
// picture goes to a new temporary file in the same folder, made with exclusive creation under an
// unpredictable name (so it can collide with nothing), and is renamed onto `file` once complete:
// a reader never sees half a picture, and nothing half-written is left behind.
bool writePngFile(const Image& image, const std::string& file, std::string& error);

}  // namespace rg
