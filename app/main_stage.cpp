/*
 * Drives the outermost clip as a set of screens, one to a frame. The constructor builds the
 * handlers and gives each screen's frame an entry action; go() moves the playhead, and the action
 * of the frame reached sets up that screen. Start on the menu flies the buttons in, and their
 * press handlers are attached only when the last flight ends. Back leads from the garage, puzzles,
 * coloring and more-apps screens to the break, which leads on to the full-version page, and from
 * there to the menu. Music is looked up anew at each use and may be absent.
 */
#include "app/main_stage.h"

#include "app/music.h"
#include "app/names.h"

namespace rg {

namespace name = names::shell;

namespace {

// Positions that carry a meaning, in stage units.
constexpr double kBackShown = 25;
constexpr double kBackHiddenMenu = -540;
constexpr double kBackHiddenBreak = -1225;
constexpr double kBackHeight = 1351;
constexpr double kMusicX = 2052;
constexpr double kIconShown = 1202;
constexpr double kHiddenBelow = 1700;
constexpr double kOffLeft = -1300;
constexpr double kOffRight = 2800;

// The menu's start animation: every tween begins with the press on Start.
struct FlyIn {
  const char* element;
  double x;
  double delay;
  double seconds;
};
constexpr FlyIn kFlyIns[] = {
    {name::kGarageButton, 30, 0, 1},
    {name::kPuzzlesButton, 1197, 0.3, 1},
    {name::kColoringButton, 38, 0.6, 0.9},
    {name::kMoreAppsButton, 1128, 0.9, 0.8},  // its end is the glow step
};

}  // namespace

MainStage::MainStage(Shell& shell, Clip& clip)
    : shell_(shell),
      clip_(clip),
      break_(
          shell, kMainBreak, [this] { breakOver(); }, clip.guard()) {
  const auto guard = clip.guard();
  auto handler = [&guard](std::function<void()> fn) {
    return Handler([fn = std::move(fn)](Event&) { fn(); }, guard);
  };
  start_ = handler([this] { startAnimation(); });
  garage_ = handler([this] { go(kGarage); });
  puzzles_ = handler([this] { go(kPuzzles); });
  coloring_ = handler([this] { go(kColoring); });
  moreApps_ = handler([this] { go(kMoreApps); });
  fullVersion_ = handler([this] { go(kFullVersion); });
  back_ = handler([this] {
    const int shown = clip_.currentFrame();
    // The range relies on the order of Screen: frames 2 to 5 leave through the break and frame 6
    // goes to the menu, while on frames 1 and 7 the press does nothing.
    if (shown >= kGarage && shown <= kMoreApps) go(kBreak);
    // Tested after the first move, so one press moves at most once.
    if (clip_.currentFrame() == kFullVersion) {
      go(kMenu);
      if (Music* m = Music::of(shell_)) {
        // A break that timed out stopped the music; the menu brings it back rather than
        // raising the level of a silent channel.
        if (m->switchedOn() && !m->playing()) {
          m->start();
        } else {
          m->raise();
        }
      }
    }
  });
  restartMusic_ = Handler(
      [this](Event&) {
        // Everything is silenced first, then the handler takes itself off the button, so it acts
        // once for each time the garage attaches it. Left on, it would also cut and restart the
        // music at back presses on later screens. It does not change the screen itself.
        shell_.rt.sound().stopAll();
        if (auto b = el(name::kBack)) b->off(EventType::PointerDown, restartMusic_);
        if (Music* m = Music::of(shell_); m && m->switchedOn()) m->start();
      },
      guard);
  onDeactivate_ = handler([this] {
    // Only the garage is abandoned for the menu with its frame clock halted. Other screens keep
    // their place and frame rate, and just the music fades out.
    if (clip_.currentFrame() == kGarage) {
      shell_.rt.sound().stopAll();
      go(kMenu);
      shell_.life.setFrameRate(0);
      halted_ = true;
    } else if (Music* m = Music::of(shell_)) {
      m->fadeOut();
    }
  });
  onActivate_ = handler([this] {
    // Whatever screen a touch before the return led to, the clock that the garage's trip halted
    // runs again: else the app would stand still for good.
    if (clip_.currentFrame() == kMenu || halted_) shell_.life.setFrameRate(60);
    halted_ = false;
    if (Music* m = Music::of(shell_)) {
      // Must come before start(). It raises the count that a pending fade-out compares on
      // completion: a fade that captured 0 finds 1 and skips its stop, which would otherwise
      // silence the copy started here.
      m->returned();
      if (m->switchedOn()) m->start();
    }
  });
  exitOnBack_ = Handler(
      [this](Event& e) {
        if (e.key != Key::Back) return;
        e.preventDefault();
        shell_.life.exit();
      },
      guard);
  exitOnMenuOrHome_ = Handler(
      [this](Event& e) {
        if (e.key != Key::Menu && e.key != Key::Home) return;
        e.preventDefault();
        shell_.life.exit();
      },
      guard);

  clip.onArrive = [this](int frame) { shell_.rt.trace().event("screen " + std::to_string(frame)); };
  clip.setAction(kMenu, [this] { enterMenu(); });
  clip.setAction(kGarage, [this] { enterGarage(); });
  clip.setAction(kPuzzles, [this] { enterPlayArea(true); });
  clip.setAction(kColoring, [this] { enterPlayArea(true); });
  clip.setAction(kMoreApps, [this] { enterPage(false); });
  clip.setAction(kFullVersion, [this] { enterPage(true); });
  clip.setAction(kBreak, [this] { enterBreak(); });
}

void MainStage::prepareInterstitial() {
  shell_.ads.initialise(shell_.settings.adApplicationId);
  adRequest_ = AdRequest{adRequest_.serial + 1};
  shell_.ads.initialiseInterstitial(shell_.settings.adInterstitialId);
  // Loading begins on the menu so that an ad may be ready when the break polls the same client
  // later. Each visit asks with a serial one higher than the last.
  shell_.ads.load(adRequest_);
}

void MainStage::enterMenu() {
  shell_.life.setQuality("low");
  clip_.stop();
  prepareInterstitial();
  shell_.life.on(EventType::Deactivate, onDeactivate_);
  shell_.life.on(EventType::Activate, onActivate_);
  shell_.life.on(EventType::KeyDown, exitOnBack_);
  shell_.life.on(EventType::KeyDown, exitOnMenuOrHome_);
  Shell::place(&clip_, name::kBack, kBackHiddenMenu);
  Shell::place(&clip_, name::kMusic, kMusicX);
  Shell::placeY(&clip_, name::kMoreAppsIcon, kIconShown);
  // The four buttons are parked outside the view on every arrival, since an earlier start
  // animation left them at their final places. No press handlers are attached to them here; glow()
  // does that after they have flown in.
  Shell::place(&clip_, name::kGarageButton, kOffLeft);
  Shell::place(&clip_, name::kPuzzlesButton, kOffRight);
  Shell::place(&clip_, name::kColoringButton, kOffLeft);
  Shell::place(&clip_, name::kMoreAppsButton, kOffRight);
  onDown(&clip_, name::kStart, start_);
  onDown(&clip_, name::kBack, back_);
  onDown(&clip_, name::kMoreAppsIcon, moreApps_);
  onDown(&clip_, name::kFullVersionButton, fullVersion_);
}

void MainStage::enterGarage() {
  clip_.stop();
  if (Music* m = Music::of(shell_)) m->fadeOut();
  Shell::place(&clip_, name::kMusic, kMusicX);
  shell_.life.collectMemory();
  shell_.life.collectMemory();
  Shell::place(&clip_, name::kBack, kBackShown);
  onDown(&clip_, name::kBack, restartMusic_);
  // Loaded before the fade begins, so that the completion 1.1 s later only has to play it.
  entrySound_ = shell_.rt.sound().load(name::kGarageEntrySound);
  if (auto garage = el(name::kGarage)) {
    TweenSpec t;
    t.duration = 1.1;
    t.set(Prop::Alpha, 1);
    // The completion reaches through this object, which the clip owns, so it is tied to the clip's
    // guard.
    t.guard = clip_.guard();
    t.onComplete = [this] { entryChannel_ = shell_.rt.sound().play(entrySound_, 1); };
    shell_.rt.tweens().to(garage, std::move(t));
  }
}

void MainStage::enterPlayArea(bool lowerMusic) {
  clip_.stop();
  Shell::place(&clip_, name::kMusic, kMusicX);
  shell_.life.collectMemory();
  shell_.life.collectMemory();
  Shell::place(&clip_, name::kBack, kBackShown);
  if (Music* m = Music::of(shell_); m && lowerMusic) m->lower();
}

void MainStage::enterPage(bool setHeight) {
  clip_.stop();
  shell_.life.collectMemory();
  shell_.life.collectMemory();
  Shell::place(&clip_, name::kBack, kBackShown);
  if (setHeight) Shell::placeY(&clip_, name::kBack, kBackHeight);
}

void MainStage::enterBreak() {
  clip_.stop();
  Shell::place(&clip_, name::kBack, kBackHiddenBreak);
  if (Music* m = Music::of(shell_)) m->fadeOut();
  // The holder is the stage itself: begin() finds the status field and the time-out among the
  // children of this frame.
  break_.begin(clip_);
}

void MainStage::breakOver() {
  // Two routes lead here, the closed ad through the leave callback and the time-out clip through
  // BreakHost. The first one ends the break; a later one is dropped, or it would pull the user to
  // the full-version page from whatever screen is then shown.
  if (!break_.active()) return;
  // Ended before the move, so the handlers are off and the status fade is cancelled while the
  // field can still be there.
  break_.end();
  clip_.gotoAndStop(kFullVersion);
}

void MainStage::startAnimation() {
  auto& tw = shell_.rt.tweens();
  const auto guard = clip_.guard();
  // The flights end at 1, 1.3, 1.5 and 1.7 s after the press (for the last, 0.9 delay plus 0.8
  // travel), so the glow step hung on the last one finds the other three landed. If that last
  // button is missing, it is skipped and the glow step with it.
  for (const FlyIn& f : kFlyIns) {
    auto button = el(f.element);
    if (!button) continue;
    TweenSpec t;
    t.duration = f.seconds;
    t.delay = f.delay;
    t.ease = Ease::BackOut;
    t.set(Prop::X, f.x);
    // Compared as a string, because comparing two character pointers would compare addresses
    // rather than text.
    if (std::string(f.element) == name::kMoreAppsButton) {
      t.onComplete = [this] { glow(); };
      t.guard = guard;
    }
    tw.to(button, std::move(t));
  }
  for (const char* hidden : {name::kMoreAppsIcon, name::kStart}) {
    if (auto e = el(hidden)) {
      TweenSpec t;
      t.duration = 0.5;
      t.ease = Ease::SineInOut;
      t.set(Prop::Y, kHiddenBelow);
      tw.to(e, std::move(t));
    }
  }
  if (auto full = el(name::kFullVersionButton)) {
    TweenSpec t;
    t.duration = 0.7;
    t.delay = 1;
    t.ease = Ease::BackOut;
    t.set(Prop::X, 625)
        .set(Prop::Y, 279)
        .set(Prop::Alpha, 1)
        .set(Prop::ScaleX, 1)
        .set(Prop::ScaleY, 1);
    tw.to(full, std::move(t));
  }
  if (auto logo = el(name::kLogo)) {
    TweenSpec t;
    t.duration = 1;
    t.ease = Ease::SineInOut;
    t.set(Prop::X, 1214).set(Prop::Y, -1380).set(Prop::ScaleX, 0.7).set(Prop::ScaleY, 0.7);
    tw.to(logo, std::move(t));
  }
}

void MainStage::glow() {
  if (auto g = Shell::clipOf(&clip_, name::kGlow)) {
    // Made transparent before it plays, so the glow fades in over 1.3 s instead of popping up at
    // full strength.
    g->setAlpha(0);
    g->gotoAndPlay(2);
    TweenSpec t;
    t.duration = 1.3;
    t.set(Prop::Alpha, 1);
    shell_.rt.tweens().to(g, std::move(t));
  }
  // Outside the test above, so the buttons work even when the menu has no glow clip. Until this
  // point a press on a button still in flight starts nothing.
  onDown(&clip_, name::kPuzzlesButton, puzzles_);
  onDown(&clip_, name::kGarageButton, garage_);
  onDown(&clip_, name::kColoringButton, coloring_);
  onDown(&clip_, name::kMoreAppsButton, moreApps_);
}

void bindMainStage(Shell& shell) {
  shell.rt.bind(name::kMainStage,
                [&shell](Clip& c) { c.setBehaviour(std::make_unique<MainStage>(shell, c)); });
  // The glow rests, unseen, on its first frame until the glow step plays it; then it pulses on
  // its frames from 2, never passing through the empty first frame again.
  shell.rt.bind(name::kGlow, [](Clip& c) {
    Clip* self = &c;
    c.setAction(1, [self] { self->stop(); });
    // With one or two frames there is no stretch to repeat: the jump would lead from frame 2 to
    // itself.
    if (c.totalFrames() > 2) c.setAction(c.totalFrames(), [self] { self->gotoAndPlay(2); });
  });
}

}  // namespace rg
