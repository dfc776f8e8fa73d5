#include "garage/opening_parts.h"

#include <array>
#include <memory>

#include "garage/part_buttons.h"

namespace rg {

namespace {

// A toggle rests closed at frame 1 and open at 61; it opens over 2 to 60 and closes from 62 to
// its last frame, after which its play head comes round to frame 1 and rests again.
constexpr int kClosed = 1, kOpening = 2, kOpen = 61, kClosing = 62;

struct ToggleRow {
  const char* cls;
  const char* button;  // the body's button, or null for the part's own btn1 and btn2
  const char* openSound;
  int k;  // the opening sound's frame
  const char* closeSound;
  int m;  // the closing sound's frame
  PartLine onOpen, onClose;
};

constexpr PartLine kNone{};
constexpr PartLine og(const char* id) {
  return {LineClip::Ogolne, id};
}
constexpr PartLine topic(const char* id) {
  return {LineClip::Bazo, id};
}

constexpr ToggleRow kToggles[] = {
    {"police_dodge_bagaznik", "btnbagaznik", "sound/drzwi_open1.mp3", 4, "sound/drzwi_close5.mp3",
     78, og("OG_14"), kNone},
    {"police_dodge_drzwi_przednie_lewe", "btndrzwileweprzod", "sound/drzwi_open2.mp3", 11,
     "sound/drzwi_close4.mp3", 76, og("OG_05"), kNone},
    {"police_dodge_drzwi_przednie_prawe", "btndrzwipraweprzod", "sound/drzwi_open2.mp3", 11,
     "sound/drzwi_close4.mp3", 76, og("OG_05"), kNone},
    {"police_dodge_drzwi_tylne_lewe", "btndrzwilewetyl", "sound/drzwi_open2.mp3", 11,
     "sound/drzwi_close4.mp3", 76, og("OG_05"), kNone},
    {"police_dodge_drzwi_tylne_prawe", "btndrzwiprawetyl", "sound/drzwi_open2.mp3", 11,
     "sound/drzwi_close4.mp3", 76, og("OG_05"), kNone},
    {"police_dodge_silnik", "btnsilnik", "sound/silnik_open1.mp3", 6, "sound/silnik_close1.mp3", 79,
     og("OG_15"), og("OG_16")},
    {"colorado_bagaznik", "btnbagaznik", "sound/drzwi_open5.mp3", 5, "sound/drzwi_close6.mp3", 70,
     topic("LG_08"), kNone},
    {"colorado_drzwi_przednie_lewe", "btndrzwileweprzod", "sound/drzwi_open2.mp3", 2,
     "sound/drzwi_close4.mp3", 75, og("OG_05"), kNone},
    {"colorado_drzwi_przednie_prawe", "btndrzwipraweprzod", "sound/drzwi_open2.mp3", 2,
     "sound/drzwi_close4.mp3", 75, og("OG_05"), kNone},
    {"colorado_drzwi_tylne_lewe", "btndrzwilewetyl", "sound/drzwi_open3.mp3", 2,
     "sound/drzwi_close5.mp3", 75, og("OG_05"), kNone},
    {"colorado_drzwi_tylne_prawe", "btndrzwiprawetyl", "sound/drzwi_open3.mp3", 2,
     "sound/drzwi_close5.mp3", 75, og("OG_05"), kNone},
    {"colorado_silnik", "btnsilnik", "sound/silnik_open2.mp3", 2, "sound/silnik_close2.mp3", 79,
     og("OG_15"), og("OG_16")},
    {"sterling_fire_drzwi_przednie_lewe", "btndrzwileweprzod", "sound/drzwismiecotw.mp3", 11,
     "sound/drzwismieczam.mp3", 62, og("OG_05"), kNone},
    {"sterling_fire_drzwi_przednie_prawe", nullptr, "sound/drzwismiecotw.mp3", 11,
     "sound/drzwismieczam.mp3", 62, og("OG_05"), kNone},
    {"sterling_fire_drzwi_boczne_duze", nullptr, "sound/drzwismiecotw.mp3", 11,
     "sound/drzwismieczam.mp3", 63, og("OG_05"), kNone},
    {"sterling_fire_drzwi_boczne_male", nullptr, "sound/drzwismiecotw.mp3", 11,
     "sound/drzwismieczam.mp3", 63, og("OG_04"), kNone},
};

// A door, trunk or hood: a toggle between two rests, with a sound at one frame of each movement
// and a guide line as it starts to open (and, for hoods, to close).
class Toggle : public Behaviour {
 public:
  Toggle(Services& services, Clip& clip, const ToggleRow& row)
      : services_(services), clip_(clip), row_(row), buttons_(clip, row.button) {
    otworz_ = buttons_.handler([this] { otworz(); });
    zamknij_ = buttons_.handler([this] { zamknij(); });
    clip.setAction(kClosed, [this] {
      clip_.stop();
      buttons_.listenOn(otworz_);
    });
    clip.setAction(row.k, [this] { chdrzwi_ = playOnce(services_, row_.openSound); });
    clip.setAction(kOpen, [this] {
      clip_.stop();
      buttons_.listenOff(zamknij_);
    });
    clip.setAction(row.m, [this] { chdrzwi_ = playOnce(services_, row_.closeSound); });
  }

 private:
  void otworz() {
    buttons_.release(otworz_);
    ask(clip_, row_.onOpen);
    clip_.gotoAndPlay(kOpening);
  }
  void zamknij() {
    buttons_.release(zamknij_);
    ask(clip_, row_.onClose);
    clip_.gotoAndPlay(kClosing);
  }

  Services& services_;
  Clip& clip_;
  const ToggleRow& row_;
  PartButtons buttons_;
  Handler otworz_, zamknij_;
  std::shared_ptr<Channel> chdrzwi_;  // the latest door sound; it ends by itself
};

// The fire engine's roller shutters, inside the body's `rolety`: frame 1 closed, frame 2 open; the
// shutter `roleta` itself moves by tweens alone, so a new touch takes over from where it is.
struct ShutterRow {
  const char* cls;
  double openY;        // how far up `roleta` rolls
  double openSeconds;  // and in how long
};
constexpr ShutterRow kShutters[] = {
    {"sterling_fire_roleta1", -172, 1.5},
    {"sterling_fire_roleta2", -104, 1.3},
};
constexpr double kShutterCloses = 1.5;

class Shutter : public Behaviour {
 public:
  Shutter(Services& services, Clip& clip, const ShutterRow& row)
      : services_(services), clip_(clip), row_(row) {
    open_ = Handler([this](Event&) { drzwinapopen(); }, clip.guard());
    close_ = Handler([this](Event&) { drzwinapclose(); }, clip.guard());
    clip.setAction(1, [this] {
      clip_.stop();
      auto& sound = services_.rt.sound();
      roletaotw_ = sound.ahead("sound/roletaotw.mp3");
      roletazam_ = sound.ahead("sound/roletazam.mp3");
      onDown(&clip_, "btn1", open_);
    });
    clip.setAction(2, [this] {
      clip_.stop();
      onDown(&clip_, "btn2", close_);
    });
  }

 private:
  void drzwinapopen() {
    askGuide(clip_, LineClip::Ogolne, "OG_04");
    chroleta_ = services_.rt.sound().play(roletaotw_, 1);
    clip_.gotoAndStop(2);
    roll(row_.openY, row_.openSeconds);
  }
  void drzwinapclose() {
    chroleta_ = services_.rt.sound().play(roletazam_, 1);
    clip_.gotoAndStop(1);
    askGuide(clip_, LineClip::Ogolne, "OG_03");
    roll(0, kShutterCloses);
  }
  void roll(double y, double seconds) {
    auto roleta = Services::el(&clip_, "roleta");
    if (!roleta) return;
    TweenSpec t;
    t.duration = seconds;
    t.ease = Ease::SineInOut;
    t.set(Prop::X, 0).set(Prop::Y, y);
    services_.rt.tweens().to(roleta, std::move(t));
  }

  Services& services_;
  Clip& clip_;
  const ShutterRow& row_;
  Handler open_, close_;
  Sound roletaotw_, roletazam_;
  std::shared_ptr<Channel> chroleta_;
};

// The fire engine's engine cover: a toggle whose closed rest is frame 2, with its own buttons,
// carrying the fire engine's lights `swiatlo1` and `swiatlo2` and their switch `btnswiatla`. The
// lights are clips whose light follows the cover's movement frame for frame: the cover plays them
// as it starts to move and holds them at their frame 62 while it rests open.
class EngineCover : public Behaviour {
 public:
  static constexpr int kCreated = 1, kRest = 2, kMoving = 3, kOpenSound = 12, kOpen = 62,
                       kClosing = 63, kCloseSound = 64, kBack = 91;
  static constexpr double kSwitchReach = -220, kSwitchAway = -1220;  // `btnswiatla`'s y

  EngineCover(Services& services, Clip& clip) : services_(services), clip_(clip) {
    const auto guard = clip.guard();
    otworz_ = Handler([this](Event&) { otworz(); }, guard);
    zamknij_ = Handler([this](Event&) { zamknij(); }, guard);
    zapal_ = Handler([this](Event&) { zapal(); }, guard);
    zgas_ = Handler([this](Event&) { zgas(); }, guard);
    clip.setAction(kCreated, [this] {
      for (auto& l : lights()) {
        if (l) l->setAlpha(0);
      }
      onDown(&clip_, "btnswiatla", zapal_);
    });
    clip.setAction(kRest, [this] {
      clip_.stop();
      onDown(&clip_, "btn1", otworz_);
      Services::placeY(&clip_, "btnswiatla", kSwitchReach);
    });
    clip.setAction(kMoving, [this] { Services::placeY(&clip_, "btnswiatla", kSwitchAway); });
    clip.setAction(kOpenSound,
                   [this] { chdrzwi_ = playOnce(services_, "sound/drzwismiecotw.mp3"); });
    clip.setAction(kOpen, [this] {
      clip_.stop();
      onDown(&clip_, "btn2", zamknij_);
      for (auto& l : lights()) {
        if (l) l->gotoAndStop(kOpen);
      }
    });
    clip.setAction(kCloseSound,
                   [this] { chdrzwi_ = playOnce(services_, "sound/drzwismieczam.mp3"); });
    clip.setAction(kBack, [this] { clip_.gotoAndPlay(kRest); });
  }

 private:
  std::array<std::shared_ptr<Clip>, 2> lights() const {
    return {Services::clipOf(&clip_, "swiatlo1"), Services::clipOf(&clip_, "swiatlo2")};
  }
  void playLights() const {
    for (auto& l : lights()) {
      if (l) l->play();
    }
  }
  void fadeLights(double alpha) const {
    for (auto& l : lights()) {
      if (!l) continue;
      TweenSpec t;
      t.duration = 0.1;
      t.set(Prop::Alpha, alpha);
      services_.rt.tweens().to(l, std::move(t));
    }
  }
  void otworz() {
    askGuide(clip_, LineClip::Ogolne, "OG_15");
    clip_.gotoAndPlay(kMoving);
    playLights();
  }
  void zamknij() {
    askGuide(clip_, LineClip::Ogolne, "OG_16");
    clip_.gotoAndPlay(kClosing);
    playLights();
  }
  void zapal() {
    askGuide(clip_, LineClip::Ogolne, "OG_09");
    fadeLights(1);
    offDown(&clip_, "btnswiatla", zapal_);
    onDown(&clip_, "btnswiatla", zgas_);
  }
  void zgas() {
    fadeLights(0);
    offDown(&clip_, "btnswiatla", zgas_);
    onDown(&clip_, "btnswiatla", zapal_);
  }

  Services& services_;
  Clip& clip_;
  Handler otworz_, zamknij_, zapal_, zgas_;
  std::shared_ptr<Channel> chdrzwi_;
};

}  // namespace

void bindOpeningParts(Services& services) {
  Services* s = &services;
  for (const ToggleRow& row : kToggles) {
    services.rt.bind(row.cls,
                     [s, &row](Clip& c) { c.setBehaviour(std::make_unique<Toggle>(*s, c, row)); });
  }
  for (const ShutterRow& row : kShutters) {
    services.rt.bind(row.cls,
                     [s, &row](Clip& c) { c.setBehaviour(std::make_unique<Shutter>(*s, c, row)); });
  }
  services.rt.bind("sterling_fire_silnik",
                   [s](Clip& c) { c.setBehaviour(std::make_unique<EngineCover>(*s, c)); });
  // The cover's lights rest on frame 1 until the cover plays them; after following its closing
  // they come round to frame 1 and rest again.
  for (const char* light : {"sterling_fire_swiatlo1", "sterling_fire_swiatlo2"}) {
    services.rt.bind(light, [](Clip& c) {
      Clip* self = &c;
      c.setAction(1, [self] { self->stop(); });
    });
  }
}

}  // namespace rg
