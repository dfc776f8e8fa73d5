#pragma once

// The shell's data names: the classes its logic binds, the instance names it looks up, the sound
// files it plays and the status words its breaks write (the trace shows them). The timelines,
// the trace and the scenarios spell them so, and so must the code; assets/README.md ("Glossary
// of data names") says what each means.

namespace rg::names::shell {

// The main stage, the outermost clip.
inline constexpr const char* kMainStage = "main_stage";
// Elements of the main stage that the shell moves or listens to: the back button, the music
// control, the menu's buttons, the paid-edition button, the logo, the menu glow, and the garage
// that the main stage fades in.
inline constexpr const char* kBack = "btnback";
inline constexpr const char* kMusic = "muzyka";
inline constexpr const char* kStart = "btnstart";
inline constexpr const char* kGarageButton = "btnvehs";
inline constexpr const char* kPuzzlesButton = "btnpuzzle";
inline constexpr const char* kColoringButton = "btncol";
inline constexpr const char* kMoreAppsButton = "btnmore";
inline constexpr const char* kMoreAppsIcon = "btn_moreappsikona";
inline constexpr const char* kFullVersionButton = "fullvesrionbutton";
inline constexpr const char* kLogo = "splash.logo";
inline constexpr const char* kGlow = "glowek";
inline constexpr const char* kGarage = "samochody";
// The bang played as the garage has faded in.
inline constexpr const char* kGarageEntrySound = "sound/wjazd1.mp3";

// The music control's buttons (on, off) and the music.
inline constexpr const char* kMusicOn = "nutkaon";
inline constexpr const char* kMusicOff = "nutkaoff";
inline constexpr const char* kMusicSound = "sound/muzyka.mp3";

// A break screen's status field and its time-out clip (instance and class), and the status
// words it writes: polling, the ad opened, closed, failed, left through.
inline constexpr const char* kStatus = "tekscik";
inline constexpr const char* kTimeout = "time";
inline constexpr const char* kTimeoutClass = "time_clip";
inline constexpr const char* kPolling = "odpalamintersitial";
inline constexpr const char* kAdOpened = "otwarte";
inline constexpr const char* kAdClosed = "zamkniete";
inline constexpr const char* kAdFailed = "fail";
inline constexpr const char* kAdLeftApp = "left";

// The store pages' classes.
inline constexpr const char* kMoreApps = "moreapps";
inline constexpr const char* kFullVersion = "fullversion";

// The parental gate (instance and class); its number words `n1` to `n5` in `code`, each showing
// one number a frame; its keys `key1` to `key9` in `keys`, each showing its own digit; and the
// classes of a number word and of key N (`gate_key_N`).
inline constexpr const char* kGate = "gate";
inline constexpr const char* kGateClass = "parental_gate";
inline constexpr const char* kGateCode = "code";
inline constexpr const char* kGateWord = "n";
inline constexpr const char* kGateKeys = "keys";
inline constexpr const char* kGateKey = "key";
inline constexpr const char* kGateWordClass = "gate_word";
inline constexpr const char* kGateKeyClass = "gate_key_";

// The menu's scenery clips (their tables in menu_scenery.cpp name the children each moves): the
// backdrop, the houses on the left and on the right, the bushes, the road and the cars. A pair's
// second member, and the unseen timer that staggers it; the road's cars.
inline constexpr const char* kSceneryClips[] = {"splash",           "splash_domy",
                                                "splash_domyprawe", "splash_krzakilewe",
                                                "splash_droga",     "splash_samochodyrazem"};
inline constexpr const char* kRoadClip = "splash_droga";
inline constexpr const char* kSecondOfPair = "domkilewe2";
inline constexpr const char* kStaggerTimer = "nic";
inline constexpr const char* kRoadCars = "autka";

}  // namespace rg::names::shell
