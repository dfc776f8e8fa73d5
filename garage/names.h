#pragma once

// The garage's data names: class names that its logic binds, instance names that it looks up,
// and the sound files it plays. The timelines, the trace, the scenarios and the parts' table
// spell them so, and so must the code. assets/README.md ("Glossary of data names") says what each
// means. The parts' own tables (the hotspots in bodies.cpp, the beacons, lights and wipers in
// equipment.cpp, the shutters in opening_parts.cpp, assets/parts/toggles.json) hold the names of
// their rows.

namespace rg::names::garage {

// The garage screen: its class, and its instance name on the main stage.
inline constexpr const char* kScreen = "samochody";
// The vehicle holder, its class and its instance name in the garage; the body it shows, and the
// sign that fades as a vehicle is shown.
inline constexpr const char* kHolderClass = "pojazdy";
inline constexpr const char* kHolder = "calosc";
inline constexpr const char* kBody = "samochod";
inline constexpr const char* kHolderBody = "calosc.samochod";
inline constexpr const char* kSign = "s";
// The classes of the three vehicles' bodies, in the holder's frame order: the police car, the
// lifeguard pickup, the fire engine.
inline constexpr const char* kBodies[] = {"police_dodge", "colorado_full", "Sterling_fire"};
// A body's two wheels, which turn while it drives.
inline constexpr const char* kWheels[] = {"kolo1", "kolo2"};
// The teasers clip: its class and its instance name in the garage.
inline constexpr const char* kTeasers = "zajawki";
// Buttons of the garage: "btn01" to "btn03" choose a vehicle, "btn04" to "btn10" play a teaser.
inline constexpr const char* kButtonStem = "btn";

// The guide as the garage holds it: the guide clip (topic lines) and its child with the general
// lines, its mouth, and the guide switch beside it.
inline constexpr const char* kGuide = "bazo";
inline constexpr const char* kGeneralLines = "ogolne";
inline constexpr const char* kGuideMouth = "bazo.usta";
inline constexpr const char* kGuideSwitch = "ikonabazoa";
// General lines' identifiers start so; every other line is a vehicle topic's.
inline constexpr const char* kGeneralLinePrefix = "OG_";
// The sound file of a guide line is this folder, the line's identifier and this suffix.
inline constexpr const char* kLineFolder = "sound/gadanie/";
inline constexpr const char* kLineSuffix = ".mp3";

// Engine sounds of the three vehicles, in the holder's frame order.
inline constexpr const char* kArrivalSounds[] = {"sound/wjazd1.mp3", "sound/wjazd2.mp3",
                                                 "sound/wjazd3.mp3"};
inline constexpr const char* kIdleSounds[] = {"sound/idle1.mp3", "sound/idle2.mp3",
                                              "sound/idle3.mp3"};
inline constexpr const char* kDepartureSounds[] = {"sound/wyjazd1.mp3", "sound/wyjazd2.mp3",
                                                   "sound/wyjazd3.mp3"};

// A part's own touch areas: open or switch on, close or switch off.
inline constexpr const char* kOpenButton = "btn1";
inline constexpr const char* kCloseButton = "btn2";

// The fire engine's throttle and exhaust: its class, its button, the smoke's dot, its sounds.
inline constexpr const char* kThrottle = "sterling_dym";
inline constexpr const char* kThrottleButton = "btn";
inline constexpr const char* kSmokeDot = "sterling_dym_kropka";
inline constexpr const char* kRevUpSound = "sound/silnikup.mp3";
inline constexpr const char* kRevDownSound = "sound/silnikdown.mp3";
inline constexpr const char* kHighRevsSound = "sound/silnikwysokie.mp3";
// Children that the throttle adds itself: the thin and the thick smoke, and their renderer.
inline constexpr const char* kThinSmoke = "smoke";
inline constexpr const char* kThickSmoke = "smoke2";
inline constexpr const char* kSmokeRenderer = "renderer";

// The wipers' sweep sound.
inline constexpr const char* kWipersSound = "sound/wycieraczki.mp3";

// The fire engine's roller shutter inside its clip, and the shutters' sounds.
inline constexpr const char* kShutter = "roleta";
inline constexpr const char* kShutterUpSound = "sound/roletaotw.mp3";
inline constexpr const char* kShutterDownSound = "sound/roletazam.mp3";

// The fire engine's engine cover: its class, its two lights (instances and classes) and their
// switch.
inline constexpr const char* kEngineCover = "sterling_fire_silnik";
inline constexpr const char* kCoverLights[] = {"swiatlo1", "swiatlo2"};
inline constexpr const char* kCoverLightClasses[] = {"sterling_fire_swiatlo1",
                                                     "sterling_fire_swiatlo2"};
inline constexpr const char* kCoverLightsSwitch = "btnswiatla";

// The fire engine's blinking lights: the white ones, the red one, and the lights they flash.
inline constexpr const char* kWhiteBlinkers[] = {"swiatlobiale1", "swiatlobiale2"};
inline constexpr const char* kRedBlinker = "swiatloczerw1";
inline constexpr const char* kBlinkerLight = "swiatlo";
inline constexpr const char* kBlinkerSecondLight = "swiatlo2";

// The doors, trunks and hoods, which open and close alike; the table in the assets folder gives
// each its sounds, frames and lines.
inline constexpr const char* kToggles[] = {
    "police_dodge_bagaznik",
    "police_dodge_drzwi_przednie_lewe",
    "police_dodge_drzwi_przednie_prawe",
    "police_dodge_drzwi_tylne_lewe",
    "police_dodge_drzwi_tylne_prawe",
    "police_dodge_silnik",
    "colorado_bagaznik",
    "colorado_drzwi_przednie_lewe",
    "colorado_drzwi_przednie_prawe",
    "colorado_drzwi_tylne_lewe",
    "colorado_drzwi_tylne_prawe",
    "colorado_silnik",
    "sterling_fire_drzwi_przednie_lewe",
    "sterling_fire_drzwi_przednie_prawe",
    "sterling_fire_drzwi_boczne_duze",
    "sterling_fire_drzwi_boczne_male",
};
inline constexpr const char* kToggleTable = "parts/toggles.json";

}  // namespace rg::names::garage
