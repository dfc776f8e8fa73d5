#pragma once

#include <cstddef>

namespace rg {

// The bounds of what the asset format takes (assets/README.md, "Checks"). Values beyond them are
// refused with their file and key when the library loads, so nothing downstream meets a number it
// cannot represent: the renderer turns stage coordinates into pixels, the rasterizer sizes into
// surfaces, and the runtime nests clips on the stack.
inline constexpr std::size_t kMaxTimelineBytes = 16u << 20;  // one symbols/*.json file
inline constexpr int kMaxFrames = 100000;                    // frames of one clip
inline constexpr double kMaxCoordinate = 1e6;                // x, y, origin: within +-
inline constexpr double kMaxScale = 1e4;                     // scale, scaleX, scaleY: within +-
inline constexpr double kMaxRotation = 36000;                // degrees, within +-
inline constexpr double kMaxTextSide = 10000;                // a text field's width and height
inline constexpr double kMaxTextSize = 1000;                 // a text field's font size
inline constexpr std::size_t kMaxTextLength = 10000;         // a text field's starting value
inline constexpr double kMaxDrawingSide = 100000;            // an SVG drawing's own size
inline constexpr std::size_t kMaxBleedPieces = 16;           // drawings of one bleed
// One SVG file: the largest shipped drawing is 22 KB, and the parsed form takes some seventeen
// times the file's bytes.
inline constexpr std::size_t kMaxDrawingBytes = 1u << 20;
// One sound file: a minute of MP3 at its highest bit rate (320 kbit/s) is 2.4 MB.
inline constexpr std::size_t kMaxSoundBytes = 4u << 20;
// A sound's decoded length: the longest shipped sound, the music, is 40 s (the others at most
// 7 s). Decoded as the mixer plays it (44.1 kHz, 16-bit stereo), a minute is 10 MiB.
inline constexpr double kMaxSoundSeconds = 60;
// Clips placed within clips, counted from a symbol down to its deepest clip.
inline constexpr int kMaxNesting = 64;
// The depth of the display tree at which the runtime stops making children, whatever the
// library says: code can nest clips too, and no depth may reach the stack's end.
inline constexpr int kMaxTreeDepth = 256;
// Go-tos of one clip made inside its own frame entries (an action or a new child's first action
// sending it on, again and again): past this depth the go-to is refused, so logic that sends a
// clip back and forth for ever ends instead of overflowing the stack.
inline constexpr int kMaxEntryNesting = 64;

}  // namespace rg
