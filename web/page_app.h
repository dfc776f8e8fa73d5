#pragma once

#include <memory>
#include <optional>

#include "app/settings.h"

namespace rg {

// Where the page puts the app's assets in its file system.
inline constexpr const char* kPageAssets = "/assets";

// The app object of the page, made ahead of its start (it reads the library), so that the page
// can do so while its first screen's drawings are still decoding. Once only; later calls, and
// startPageApp, keep the first one's settings.
void preparePageApp(const Settings& settings);

// The app on the page: a canvas filling it, the browser's frames as the frame loop, real sound.
// Starts the browser's frame loop and returns; the app lives until the page does, or exits.
// False with one line on stderr when it cannot start.
bool startPageApp(const Settings& settings);

}  // namespace rg
