#pragma once

// The guide's data names: the classes its logic binds, the instance names it looks up, and the
// labels it acts on. The timelines, the trace and the scenarios spell them so, and so must the
// code; assets/README.md ("Glossary of data names") says what each means.

namespace rg::names::guide {

// The guide clip: its class, and its instance name in the garage.
inline constexpr const char* kGuideClass = "bazo_types";
inline constexpr const char* kGuide = "bazo";
// The guide's parts: the general lines, the mouth, the touch routing flag, the attention pulse
// and the guide's touch area.
inline constexpr const char* kGeneralLines = "ogolne";
inline constexpr const char* kMouth = "usta";
inline constexpr const char* kRouting = "kontrol";
inline constexpr const char* kPulse = "puls";
inline constexpr const char* kPulseClass = "pulsbazoa";
inline constexpr const char* kTouchArea = "bazobat";
// The pulse's glow.
inline constexpr const char* kGlow = "glow";
// The mouth's labels: talking from "mowi", looping back at "znowu", closing from "zamyka".
inline constexpr const char* kTalking = "mowi";
inline constexpr const char* kTalkingAgain = "znowu";
inline constexpr const char* kClosing = "zamyka";

// The guide switch in the garage, with its two buttons; and the switch state on the main stage,
// with the label of its rest when off.
inline constexpr const char* kSwitch = "ikonabazoa";
inline constexpr const char* kSwitchOnButton = "bazoon";
inline constexpr const char* kSwitchOffButton = "bazooff";
inline constexpr const char* kSwitchState = "bazokontrol";
inline constexpr const char* kSwitchedOff = "wylaczony";

// A guide line's identifier names its sound file: this folder, the identifier, this suffix.
// General lines' identifiers start with "OG_".
inline constexpr const char* kLineFolder = "sound/gadanie/";
inline constexpr const char* kLineSuffix = ".mp3";
inline constexpr const char* kGeneralLinePrefix = "OG_";

}  // namespace rg::names::guide
