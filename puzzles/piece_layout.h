#pragma once

#include <array>

#include "engine/geometry.h"

namespace rg {

// The one piece layout of all ten boards, in board coordinates (the picture lies at (0, 0), and a
// piece's origin is the board's, so at (0, 0) and scale 1 each piece covers its own place).
// tools/art/puzzle_layout.py holds the same table for the drawn content.
struct PieceRow {
  const char* piece;   // instance name on the board
  const char* target;  // where it belongs
  Point pickUp;        // where it goes, at scale 1, when picked up
  Point slot;          // its resting place in the tray, at kTrayScale
};

inline constexpr double kTrayScale = 0.38;

inline constexpr std::array<PieceRow, 12> kPieces{{
    {"a1", "ka1", {-266, 660}, {-246, 760}},
    {"a2", "ka2", {664, 1111}, {1064, 1283}},
    {"a3", "ka3", {-890, 995}, {-291, 1265}},
    {"a4", "ka4", {116, 1115}, {1016, 1283}},
    {"b1", "kb1", {796, 725}, {956, 1125}},
    {"b2", "kb2", {-762, -420}, {-402, -120}},
    {"b3", "kb3", {-463, 679}, {153, 1128}},
    {"b4", "kb4", {-1558, 500}, {-715, 874}},
    {"c1", "kc1", {-300, -412}, {-242, 232}},
    {"c2", "kc2", {210, 322}, {573, 972}},
    {"c3", "kc3", {-1158, -657}, {-558, -7}},
    {"c4", "kc4", {-1100, 272}, {-223, 972}},
}};

// The ten boards: the library picture each is cut from, and the height at which the puzzle
// screen's forward button waits until the board is complete.
struct BoardRow {
  const char* board;
  const char* picture;
  double forwardWaits;
};

inline constexpr std::array<BoardRow, 10> kBoards{{
    {"puzzle01", "puzzleobrazek01", 1600},
    {"puzzle02", "puzzleobrazek02", 1600},
    {"puzzle03", "puzzleobrazek03", 1600},
    {"puzzle04", "puzzleobrazek04", 1600},
    {"puzzle05", "puzzleobrazek05", 1600},
    {"puzzle06", "puzzleobrazek06", 1600},
    {"puzzle07", "puzzleobrazek07", 1600},
    {"puzzle08", "puzzleobrazek08", 1600},
    {"puzzle09", "puzzleobrazek09", 1500},
    {"puzzle10", "puzzleobrazek10", 1500},
}};

// The picture's size in its own units: every view shows it whole at this size.
inline constexpr double kPictureWidth = 1644;
inline constexpr double kPictureHeight = 1233;

}  // namespace rg
