#pragma once

#include <cstdint>
#include <optional>

#include "engine/display_object.h"

namespace rg {

// A fingerprint of everything that decides how the display tree looks: each element's kind,
// drawing, place, scale, rotation, opacity, colour, mask, a clip's frame and a text's words, in
// drawing order. Two equal fingerprints draw the same picture, so the window need not draw a
// still screen again. Nothing when the tree holds live particles, or an element of a class this
// does not know: such a frame must always be drawn.
std::optional<std::uint64_t> frameSignature(const DisplayObject& root);

}  // namespace rg
