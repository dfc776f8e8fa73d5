/*
 * Carries a play area's requests to the music, the main back button and the break logic. The
 * music, button and main stage are looked up afresh on each call, never cached. replaceBackHandler
 * and restoreBackHandler form a pair that needs the same handler, since the second detaches what
 * the first attached.
 */
#include <memory>

#include "app/ad_break.h"
#include "app/main_stage.h"
#include "app/music.h"
#include "app/names.h"
#include "app/shell.h"

namespace rg {

namespace name = names::shell;

namespace {

class MainStageAccess : public StageAccess {
 public:
  explicit MainStageAccess(Shell& shell) : shell_(shell) {}

  void fadeMusicOut() override {
    if (Music* m = Music::of(shell_)) m->fadeOut();
  }
  void setBackButtonY(double y) override { Shell::placeY(shell_.stage(), name::kBack, y); }
  void replaceBackHandler(const Handler& replacement) override {
    auto back = Shell::el(shell_.stage(), name::kBack);
    MainStage* stage = mainStage();
    // Both are checked before anything is detached, so a missing stage cannot leave the button
    // stripped of its handler.
    if (!back || !stage) return;
    back->off(EventType::PointerDown, stage->backHandler());
    back->on(EventType::PointerDown, replacement);
  }
  void restoreBackHandler(const Handler& replacement) override {
    auto back = Shell::el(shell_.stage(), name::kBack);
    MainStage* stage = mainStage();
    if (!back || !stage) return;
    back->off(EventType::PointerDown, replacement);
    back->on(EventType::PointerDown, stage->backHandler());
  }
  std::unique_ptr<BreakSession> puzzleBreak(std::function<void()> leave,
                                            std::weak_ptr<const void> guard) override {
    return std::make_unique<AdBreak>(shell_, kPuzzleBreak, std::move(leave), std::move(guard));
  }

 private:
  MainStage* mainStage() const {
    Clip* stage = shell_.stage();
    return stage ? stage->behaviour<MainStage>() : nullptr;
  }

  // Held by reference, so the shell must outlive this object.
  Shell& shell_;
};

}  // namespace

std::unique_ptr<StageAccess> makeStageAccess(Shell& shell) {
  return std::make_unique<MainStageAccess>(shell);
}

}  // namespace rg
