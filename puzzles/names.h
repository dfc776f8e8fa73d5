#pragma once

// The puzzles' data names: the classes their logic binds, the instance names it looks up, and
// the sound files it plays. The timelines, the trace and the scenarios spell them so, and so must
// the code; assets/README.md ("Glossary of data names") says what each means. The boards',
// pieces' and rewards' own names are their tables' (piece_layout.h, reward.h).

namespace rg::names::puzzles {

// The puzzle screen: its class; the open board on it; its thumbnails ("thumb01" to "thumb10"),
// its back and forward buttons.
inline constexpr const char* kScreen = "puzlasrednie";
inline constexpr const char* kBoard = "puzzle";
inline constexpr const char* kThumbStem = "thumb";
inline constexpr const char* kBack = "btnback";
inline constexpr const char* kForward = "btnforward";

// A board's parts: the picture's holder (on the board and in each piece), the frame around it,
// the reward; a piece's collider; the views of the picture that the board adds ("mybitmap00" to
// "mybitmap12"); the prefix of the pieces' classes ("puzzle_a1"...).
inline constexpr const char* kPicture = "obrazekpuzzla";
inline constexpr const char* kFrame = "ramka";
inline constexpr const char* kReward = "nagroda";
inline constexpr const char* kCollider = "kolajder";
inline constexpr const char* kViewStem = "mybitmap";
inline constexpr const char* kPieceClassPrefix = "puzzle_";
// The board's sounds: a piece in its place, a piece flying back, the rustle while the pointer
// moves.
inline constexpr const char* kRightSound = "sound/dobrze.mp3";
inline constexpr const char* kWrongSound = "sound/zle.mp3";
inline constexpr const char* kRustleSound = "sound/szelest.mp3";

// The reward's parts: the switch of its siren and lights, the lights, its stars ("star1"...), and
// the star burst's class; its two cheers.
inline constexpr const char* kRewardSwitch = "btnswitch";
inline constexpr const char* kRewardLights = "swiatla";
inline constexpr const char* kStarStem = "star";
inline constexpr const char* kBurst = "gwiazdeczki";
inline constexpr const char* kCheerSound = "sound/cheer.mp3";
inline constexpr const char* kGoodSound = "sound/good.mp3";

}  // namespace rg::names::puzzles
