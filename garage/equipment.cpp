#include "garage/equipment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "garage/names.h"
#include "garage/part_buttons.h"

namespace rg {

namespace name = names::garage;

namespace {

// Beacons rest off at frame 1 and flash from frame 2 to their loop frame, which sends them back to
// 2, with one looping play of the siren for as long as they are on.
struct BeaconRow {
  const char* cls;
  const char* button;  // the body's button, or empty for the part's own btn1 and btn2
  const char* siren;
  int loop;
  const char* line;  // asked for on switching on
  bool lamps;        // the fire engine's lamp clips k1, k2, k3 flash out of step
};
constexpr BeaconRow kBeacons[] = {
    {"police_dodge_koguty", "btnkoguty", "sound/syrena3.mp3", 16, "RC_07", false},
    {"colorado_koguty", "btnkoguty", "sound/syrena2.mp3", 18, "OG_01", false},
    {"sterling_fire_koguty", "", "sound/karetka.mp3", 18, "OG_01", true},
};
constexpr int kSirenLoops = 999;
// The lamp clips are set back into this pattern at every pass of the flashing.
constexpr struct {
  const char* name;
  int frame;
} kLamps[] = {{"k1", 4}, {"k2", 7}, {"k3", 9}};

class Beacon : public Behaviour {
 public:
  Beacon(Services& services, Clip& clip, const BeaconRow& row)
      : services_(services), clip_(clip), row_(row), buttons_(clip, row.button) {
    switchOn_ = buttons_.handler([this] { switchOn(); });
    switchOff_ = buttons_.handler([this] { switchOff(); });
    clip.setAction(1, [this] {
      clip_.stop();
      // made anew at every return to rest, ready for the next switching on
      siren_ = services_.rt.sound().ahead(row_.siren);
      sirenChannel_.reset();
      buttons_.listenOn(switchOn_);
    });
    clip.setAction(2, [this] {
      buttons_.listenOff(switchOff_);
      if (!row_.lamps) return;
      for (const auto& lamp : kLamps) {
        if (auto k = Services::clipOf(&clip_, lamp.name)) k->gotoAndPlay(lamp.frame);
      }
    });
    clip.setAction(row.loop, [this] { clip_.gotoAndPlay(2); });
  }

 private:
  void switchOn() {
    buttons_.release(switchOn_);
    ask(clip_, row_.line);
    sirenChannel_ = services_.rt.sound().play(siren_, kSirenLoops);
    clip_.gotoAndPlay(2);
  }
  void switchOff() {
    buttons_.release(switchOff_);
    if (sirenChannel_) services_.rt.sound().stop(*sirenChannel_);
    clip_.gotoAndStop(1);
  }

  Services& services_;
  Clip& clip_;
  const BeaconRow& row_;
  PartButtons buttons_;
  Handler switchOn_, switchOff_;
  Sound siren_;
  std::shared_ptr<Channel> sirenChannel_;
};

// Lights and searchlights: off at 1, switching on over 2 to 6, on at 7, switching off from 8 to
// the last frame and round to 1. Only switching on asks for a line.
struct LightsRow {
  const char* cls;
  const char* button;
  const char* line;
};
constexpr LightsRow kLights[] = {
    {"colorado_police_dodge_swiatla", "btnswiatla", "OG_09"},  // in both bodies
    {"police_dodge_szperacze", "btnszperacze", "OG_02"},
    {"colorado_szperacze", "btnszperacze", "LG_07"},
};

class Lights : public Behaviour {
 public:
  static constexpr int kOff = 1, kOn = 2, kLit = 7, kOffGoing = 8;

  Lights(Clip& clip, const LightsRow& row) : clip_(clip), row_(row), buttons_(clip, row.button) {
    switchOn_ = buttons_.handler([this] { switchOn(); });
    switchOff_ = buttons_.handler([this] { switchOff(); });
    clip.setAction(kOff, [this] {
      clip_.stop();
      buttons_.listenOn(switchOn_);
    });
    clip.setAction(kLit, [this] {
      clip_.stop();
      buttons_.listenOff(switchOff_);
    });
  }

 private:
  void switchOn() {
    buttons_.release(switchOn_);
    ask(clip_, row_.line);
    clip_.gotoAndPlay(kOn);
  }
  void switchOff() {
    buttons_.release(switchOff_);
    clip_.gotoAndPlay(kOffGoing);
  }

  Clip& clip_;
  const LightsRow& row_;
  PartButtons buttons_;
  Handler switchOn_, switchOff_;
};

// Wipers: parked at 1; one sweep runs from 2 to the check frame, and the frame after it starts the
// next. A touch while they sweep lets the sweep finish and parks them at its end.
struct WipersRow {
  const char* cls;
  const char* button;
  int check;
  int loop;
};
constexpr WipersRow kWipers[] = {
    {"police_wycieraczki", "btnwycieraczki", 89, 90},
    {"colorado_wycieraczki", "btnwycieraczki", 89, 90},
    {"sterling_wycieraczki", "", 81, 82},
};
constexpr const char* kWipersLine = "OG_06";  // asked for on starting them

class Wipers : public Behaviour {
 public:
  Wipers(Services& services, Clip& clip, const WipersRow& row)
      : services_(services), clip_(clip), buttons_(clip, row.button) {
    on_ = buttons_.handler([this] { start(); });
    off_ = buttons_.handler([this] { parkAtEnd(); });
    clip.setAction(1, [this] {
      clip_.stop();
      parking_ = false;
      sweepSound_ = services_.rt.sound().ahead(name::kWipersSound);
      sweepChannel_.reset();
      buttons_.listenOn(on_);
    });
    clip.setAction(2, [this] {
      sweepChannel_ = services_.rt.sound().play(sweepSound_, 1);
      buttons_.listenOff(off_);
    });
    clip.setAction(row.check, [this] {
      if (parking_) clip_.gotoAndStop(1);
    });
    clip.setAction(row.loop, [this] { clip_.gotoAndPlay(2); });
  }

 private:
  void start() {
    askGuide(clip_, kWipersLine);
    buttons_.release(on_);
    clip_.gotoAndPlay(2);
  }
  void parkAtEnd() {
    buttons_.release(off_);
    parking_ = true;
  }

  Services& services_;
  Clip& clip_;
  PartButtons buttons_;
  Handler on_, off_;
  bool parking_ = false;  // park at the end of the sweep
  Sound sweepSound_;
  std::shared_ptr<Channel> sweepChannel_;
};

// The fire engine's blinking lights flash by themselves from the moment they are shown: each
// keeps a chain of linear tweens of its light going through their completions.
class Blinker : public Behaviour {
 public:
  Blinker(Services& services, Clip& clip) : services_(services), clip_(clip) {}

 protected:
  // Tweens the light to `to` over `seconds` after `delay`, then runs `next`.
  void step(const char* light, double delay, double seconds,
            std::vector<std::pair<Prop, double>> to, std::function<void()> next) {
    auto el = Services::el(&clip_, light);
    if (!el) return;
    TweenSpec t;
    t.duration = seconds;
    t.delay = delay;
    t.ease = Ease::Linear;
    t.to = std::move(to);
    t.guard = clip_.guard();
    t.onComplete = std::move(next);
    services_.rt.tweens().to(el, std::move(t));
  }
  void set(const char* light, double alpha) const {
    if (auto el = Services::el(&clip_, light)) el->setAlpha(alpha);
  }
  void set(const char* light, double alpha, double x, double rotation) const {
    if (auto el = Services::el(&clip_, light)) {
      el->setAlpha(alpha);
      el->setX(x);
      el->setRotation(rotation);
    }
  }

  Services& services_;
  Clip& clip_;
};

// `swiatlobiale1`: a 1 s cycle that starts dark. `swiatlobiale2`: 0.8 s, starting lit.
class WhiteBlinker : public Blinker {
 public:
  WhiteBlinker(Services& services, Clip& clip, double wait, bool startsLit)
      : Blinker(services, clip), wait_(wait), lit_(startsLit) {
    clip.setAction(1, [this] { on(); });
  }

 private:
  void on() {
    set(name::kBlinkerLight, lit_ ? 1 : 0);
    step(name::kBlinkerLight, wait_, 0.1, {{Prop::Alpha, lit_ ? 0 : 1}}, [this] { off(); });
  }
  void off() {
    step(name::kBlinkerLight, wait_, 0.1, {{Prop::Alpha, lit_ ? 1 : 0}}, [this] { on(); });
  }

  double wait_;
  bool lit_;
};

// `swiatloczerw1`: two red beams swinging one after the other, a 0.6 s cycle each.
class RedBlinker : public Blinker {
 public:
  RedBlinker(Services& services, Clip& clip) : Blinker(services, clip) {
    clip.setAction(1, [this] { on(); });
  }

 private:
  void on() {
    set(name::kBlinkerLight, 0, 0, 0);
    step(name::kBlinkerLight, 0, 0.3, {{Prop::Alpha, 1}, {Prop::X, 20}, {Prop::Rotation, 30}},
         [this] { off(); });
  }
  void off() {
    on2();
    step(name::kBlinkerLight, 0, 0.3, {{Prop::Alpha, 0}, {Prop::X, 40}, {Prop::Rotation, 60}},
         [this] { on(); });
  }
  void on2() {
    set(name::kBlinkerSecondLight, 0, 104, -40);
    step(name::kBlinkerSecondLight, 0, 0.3,
         {{Prop::Alpha, 1}, {Prop::X, 84}, {Prop::Rotation, -70}}, [this] { off2(); });
  }
  void off2() {
    step(name::kBlinkerSecondLight, 0, 0.3,
         {{Prop::Alpha, 0}, {Prop::X, 60}, {Prop::Rotation, -100}}, [this] { on2(); });
  }
};

}  // namespace

void bindEquipment(Services& services) {
  Services* s = &services;
  for (const BeaconRow& row : kBeacons) {
    services.rt.bind(row.cls,
                     [s, &row](Clip& c) { c.setBehaviour(std::make_unique<Beacon>(*s, c, row)); });
  }
  for (const LightsRow& row : kLights) {
    services.rt.bind(row.cls,
                     [&row](Clip& c) { c.setBehaviour(std::make_unique<Lights>(c, row)); });
  }
  for (const WipersRow& row : kWipers) {
    services.rt.bind(row.cls,
                     [s, &row](Clip& c) { c.setBehaviour(std::make_unique<Wipers>(*s, c, row)); });
  }
  services.rt.bind(name::kWhiteBlinkers[0], [s](Clip& c) {
    c.setBehaviour(std::make_unique<WhiteBlinker>(*s, c, 0.4, false));
  });
  services.rt.bind(name::kWhiteBlinkers[1], [s](Clip& c) {
    c.setBehaviour(std::make_unique<WhiteBlinker>(*s, c, 0.3, true));
  });
  services.rt.bind(name::kRedBlinker,
                   [s](Clip& c) { c.setBehaviour(std::make_unique<RedBlinker>(*s, c)); });
}

}  // namespace rg
