#include "garage/opening_parts.h"

#include <array>
#include <memory>

#include "engine/limits.h"
#include "garage/names.h"
#include "garage/part_buttons.h"

namespace rg {

namespace name = names::garage;

namespace {

// The frames on which a toggle's row may put its sounds: inside its opening and its closing,
// never on the frames where it rests or turns.
struct Stretch {
  int first, last;
  bool holds(int f) const { return f >= first && f <= last; }
};

std::string outside(const char* movement, int frame, Stretch s) {
  return std::string("the ") + movement + " sound's frame " + std::to_string(frame) +
         " lies outside its " + movement + ", frames " + std::to_string(s.first) +
         (s.last >= kMaxFrames ? " on" : " to " + std::to_string(s.last));
}

// Whether a row's frames fit its part, or why not.
std::string fits(const ToggleRow& row, Stretch opening, Stretch closing) {
  if (!opening.holds(row.open.frame)) return outside("opening", row.open.frame, opening);
  if (!closing.holds(row.close.frame)) return outside("closing", row.close.frame, closing);
  return {};
}

// A part whose row is missing or refused: it rests on its first frame and answers nothing.
void bindStill(Services& services, const char* cls) {
  services.rt.bind(cls, [](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [self] { self->stop(); });
  });
}

// A door, trunk or hood rests closed at frame 1 and open at 61; it opens over 2 to 60 and closes
// from 62 to its last frame, after which its play head comes round to frame 1 and rests again.
// Its sounds play at one frame of each movement, and it asks for its lines as it starts to open
// (and, for hoods, to close).
class Toggle : public Behaviour {
 public:
  static constexpr int kClosed = 1, kOpening = 2, kOpen = 61, kClosing = 62;
  static constexpr Stretch kOpeningFrames{kOpening, kOpen - 1};
  static constexpr Stretch kClosingFrames{kClosing, kMaxFrames};

  Toggle(Services& services, Clip& clip, ToggleRow row)
      : services_(services), clip_(clip), row_(std::move(row)), buttons_(clip, row_.button) {
    open_ = buttons_.handler([this] { open(); });
    close_ = buttons_.handler([this] { close(); });
    clip.setAction(kClosed, [this] {
      clip_.stop();
      buttons_.listenOn(open_);
    });
    clip.setAction(row_.open.frame, [this] { channel_ = playOnce(services_, row_.open.sound); });
    clip.setAction(kOpen, [this] {
      clip_.stop();
      buttons_.listenOff(close_);
    });
    clip.setAction(row_.close.frame, [this] { channel_ = playOnce(services_, row_.close.sound); });
  }

 private:
  void open() {
    buttons_.release(open_);
    ask(clip_, row_.open.line);
    clip_.gotoAndPlay(kOpening);
  }
  void close() {
    buttons_.release(close_);
    ask(clip_, row_.close.line);
    clip_.gotoAndPlay(kClosing);
  }

  Services& services_;
  Clip& clip_;
  const ToggleRow row_;
  PartButtons buttons_;
  Handler open_, close_;
  std::shared_ptr<Channel> channel_;  // the latest sound; it ends by itself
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
constexpr const char* kShutterUpLine = "OG_04";
constexpr const char* kShutterDownLine = "OG_03";

class Shutter : public Behaviour {
 public:
  Shutter(Services& services, Clip& clip, const ShutterRow& row)
      : services_(services), clip_(clip), row_(row) {
    open_ = Handler([this](Event&) { open(); }, clip.guard());
    close_ = Handler([this](Event&) { close(); }, clip.guard());
    clip.setAction(1, [this] {
      clip_.stop();
      auto& sound = services_.rt.sound();
      upSound_ = sound.ahead(name::kShutterUpSound);
      downSound_ = sound.ahead(name::kShutterDownSound);
      onDown(&clip_, name::kOpenButton, open_);
    });
    clip.setAction(2, [this] {
      clip_.stop();
      onDown(&clip_, name::kCloseButton, close_);
    });
  }

 private:
  void open() {
    askGuide(clip_, kShutterUpLine);
    rollingSound(upSound_);
    clip_.gotoAndStop(2);
    roll(row_.openY, row_.openSeconds);
  }
  void close() {
    rollingSound(downSound_);
    clip_.gotoAndStop(1);
    askGuide(clip_, kShutterDownLine);
    roll(0, kShutterCloses);
  }
  // A shutter reversed while it rolls cuts its rolling sound short: one sound at a time.
  void rollingSound(const Sound& sound) {
    if (channel_) services_.rt.sound().stop(*channel_);
    channel_ = services_.rt.sound().play(sound, 1);
  }
  void roll(double y, double seconds) {
    auto shutter = Services::el(&clip_, name::kShutter);
    if (!shutter) return;
    TweenSpec t;
    t.duration = seconds;
    t.ease = Ease::SineInOut;
    t.set(Prop::X, 0).set(Prop::Y, y);
    services_.rt.tweens().to(shutter, std::move(t));
  }

  Services& services_;
  Clip& clip_;
  const ShutterRow& row_;
  Handler open_, close_;
  Sound upSound_, downSound_;
  std::shared_ptr<Channel> channel_;
};

// The fire engine's engine cover: a toggle whose closed rest is frame 2, with its own buttons,
// carrying the fire engine's lights `swiatlo1` and `swiatlo2` and their switch `btnswiatla`. The
// lights are clips whose light follows the cover's movement frame for frame: the cover plays them
// as it starts to move and holds them at their frame 62 while it rests open. Its row gives its
// sounds, their frames and its lines.
class EngineCover : public Behaviour {
 public:
  static constexpr int kCreated = 1, kRest = 2, kMoving = 3, kOpen = 62, kClosing = 63, kBack = 91;
  static constexpr Stretch kOpeningFrames{kMoving + 1, kOpen - 1};
  static constexpr Stretch kClosingFrames{kClosing, kBack - 1};
  // `btnswiatla`'s y: within reach, and out of it while the cover moves or rests open, wholly off
  // the stage (as the design has it, -1220 left a strip of it on the stage's top edge).
  static constexpr double kSwitchReach = -220, kSwitchAway = -2220;
  static constexpr const char* kLightsLine = "OG_09";  // asked for switching on

  EngineCover(Services& services, Clip& clip, ToggleRow row)
      : services_(services), clip_(clip), row_(std::move(row)) {
    const auto guard = clip.guard();
    open_ = Handler([this](Event&) { open(); }, guard);
    close_ = Handler([this](Event&) { close(); }, guard);
    lightsOn_ = Handler([this](Event&) { lightsOn(); }, guard);
    lightsOff_ = Handler([this](Event&) { lightsOff(); }, guard);
    clip.setAction(kCreated, [this] {
      for (auto& l : lights()) {
        if (l) l->setAlpha(0);
      }
      onDown(&clip_, name::kCoverLightsSwitch, lightsOn_);
    });
    clip.setAction(kRest, [this] {
      clip_.stop();
      onDown(&clip_, name::kOpenButton, open_);
      Services::placeY(&clip_, name::kCoverLightsSwitch, kSwitchReach);
    });
    clip.setAction(kMoving,
                   [this] { Services::placeY(&clip_, name::kCoverLightsSwitch, kSwitchAway); });
    clip.setAction(row_.open.frame, [this] { channel_ = playOnce(services_, row_.open.sound); });
    clip.setAction(kOpen, [this] {
      clip_.stop();
      onDown(&clip_, name::kCloseButton, close_);
      for (auto& l : lights()) {
        if (l) l->gotoAndStop(kOpen);
      }
    });
    clip.setAction(row_.close.frame, [this] { channel_ = playOnce(services_, row_.close.sound); });
    clip.setAction(kBack, [this] { clip_.gotoAndPlay(kRest); });
  }

 private:
  std::array<std::shared_ptr<Clip>, 2> lights() const {
    return {Services::clipOf(&clip_, name::kCoverLights[0]),
            Services::clipOf(&clip_, name::kCoverLights[1])};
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
  void open() {
    ask(clip_, row_.open.line);
    clip_.gotoAndPlay(kMoving);
    playLights();
  }
  void close() {
    ask(clip_, row_.close.line);
    clip_.gotoAndPlay(kClosing);
    playLights();
  }
  void lightsOn() {
    askGuide(clip_, kLightsLine);
    fadeLights(1);
    offDown(&clip_, name::kCoverLightsSwitch, lightsOn_);
    onDown(&clip_, name::kCoverLightsSwitch, lightsOff_);
  }
  void lightsOff() {
    fadeLights(0);
    offDown(&clip_, name::kCoverLightsSwitch, lightsOff_);
    onDown(&clip_, name::kCoverLightsSwitch, lightsOn_);
  }

  Services& services_;
  Clip& clip_;
  const ToggleRow row_;
  Handler open_, close_, lightsOn_, lightsOff_;
  std::shared_ptr<Channel> channel_;
};

// Binds `cls` as a part of kind `Part` if the table has a row for it that fits, else as a still
// part, saying why.
template <class Part>
void bindToggle(Services& services, const char* cls, const ToggleTable& table,
                std::vector<std::string>& problems) {
  const ToggleRow* row = table.find(cls);
  const std::string at = std::string(name::kToggleTable) + ": part '" + cls + "': ";
  std::string wrong;
  if (!row) {
    // A table that could not be read at all was said once already.
    if (table.read) problems.push_back(at + "no row; it stays closed and silent");
  } else {
    wrong = fits(*row, Part::kOpeningFrames, Part::kClosingFrames);
    if (!wrong.empty()) problems.push_back(at + wrong + "; it stays closed and silent");
  }
  if (!row || !wrong.empty()) {
    bindStill(services, cls);
    return;
  }
  Services* s = &services;
  services.rt.bind(
      cls, [s, row = *row](Clip& c) { c.setBehaviour(std::make_unique<Part>(*s, c, row)); });
}

}  // namespace

void bindOpeningParts(Services& services, const ToggleTable& table,
                      std::vector<std::string>& problems) {
  for (const char* cls : name::kToggles) bindToggle<Toggle>(services, cls, table, problems);
  bindToggle<EngineCover>(services, name::kEngineCover, table, problems);
  for (const ToggleRow& row : table.rows) {
    bool known = row.cls == name::kEngineCover;
    for (const char* cls : name::kToggles) known = known || row.cls == cls;
    if (!known) {
      problems.push_back(std::string(name::kToggleTable) + ": part '" + row.cls +
                         "': no door, trunk or hood of the garage has this class; the row is "
                         "not used");
    }
  }
  Services* s = &services;
  for (const ShutterRow& row : kShutters) {
    services.rt.bind(row.cls,
                     [s, &row](Clip& c) { c.setBehaviour(std::make_unique<Shutter>(*s, c, row)); });
  }
  // The cover's lights rest on frame 1 until the cover plays them; after following its closing
  // they come round to frame 1 and rest again.
  for (const char* light : name::kCoverLightClasses) {
    services.rt.bind(light, [](Clip& c) {
      Clip* self = &c;
      c.setAction(1, [self] { self->stop(); });
    });
  }
}

}  // namespace rg
