#pragma once

// The coloring book's data names: the classes its logic binds and the instance names it looks up.
// The timelines, the trace and the scenarios spell them so, and so must the code;
// assets/README.md ("Glossary of data names") says what each means.

namespace rg::names::coloring {

// The coloring screen's class, and its three live picker buttons.
inline constexpr const char* kBook = "kolorowanki";
inline constexpr const char* kPageButtons[] = {"btn1", "btn3", "btn8"};
// The three pages' classes, which share one logic.
inline constexpr const char* kPages[] = {"kolorowanka_ambulance", "kolorowanka_firetruck",
                                         "kolorowanka_helicopter"};
// A page's parts: the holder of its regions, its outline, the mark of the chosen swatch; the
// swatch's class, which the page places twenty times.
inline constexpr const char* kRegions = "holder";
inline constexpr const char* kOutline = "kontur";
inline constexpr const char* kChosenMark = "wybor";
inline constexpr const char* kSwatch = "Colours";
// The picture on the picker that shows one of three at random.
inline constexpr const char* kMyPicture = "myPicture";

}  // namespace rg::names::coloring
