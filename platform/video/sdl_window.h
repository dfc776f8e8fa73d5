#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display_object.h"
#include "engine/event.h"
#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_readout.h"
#include "platform/render/sdl_handles.h"

namespace rg {

// What the window reports, in stage coordinates. Unset callbacks are skipped.
struct WindowInput {
  std::function<void(Point)> down, move, up;
  std::function<void(Key)> key;
  std::function<void()> activate, deactivate, quit;
};

struct WindowOptions {
  int width = 1024, height = 768;  // asked for when not full screen; fitted to the display
  bool fullscreen = false;
  bool vsync = true;
  double stageWidth = 2048, stageHeight = 1536;
  // Under the stage's content, and under its backdrop continued into the margins.
  std::uint32_t stageColor = 0xffffff;
};

// The app's window: resizable, the stage fitted into any size and aspect with its backdrop
// continued into the margins (Letterbox), full screen with
// F11. A window larger than the display's usable area is shrunk to fit it, keeping its aspect.
// Mouse and touch are one pointer (the first finger down owns it; the mouse counts while a button
// is held, as a finger would). Escape and Android's Back are the Back key; Menu and Home are their
// keys. Minimising or hiding the window, or the system sending the app to the background,
// deactivates; coming back (restored, shown, maximised, in the foreground) activates, each
// reported once per change. Another window taking the focus changes nothing: the window is still
// in sight. F3 shows the frame-time readout.
class SdlWindow {
 public:
  SdlWindow(std::shared_ptr<SvgStore> store, WindowOptions options, WindowInput input);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // Handles every event waiting; callbacks run inside.
  void pumpEvents();
  // One event, as pumpEvents hands them over.
  void handle(const SDL_Event& e);
  // Draws the frame and shows it.
  void present(const DisplayObject& root);
  // Whether the window lost or changed what it shows (made, uncovered, resized, full screen, its
  // textures lost) since the last call, so that even an unchanged frame must be drawn again.
  bool takeRedraw() {
    const bool r = redraw_;
    redraw_ = false;
    return r;
  }

  // The frame-time readout in the window's top left corner (F3 toggles it).
  void setReadout(bool on) { readoutOn_ = on; }
  bool readout() const { return readoutOn_; }

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  bool active() const { return active_; }
  // The stage's place in the window's pixels now.
  Letterbox letterbox() const;
  Renderer* renderer() { return renderer_.get(); }
  SDL_Window* sdlWindow() const { return window_.get(); }

 private:
  // Seconds of rasterizing a frame may take before large art is rasterized at half scale first.
  static constexpr double kRasterBudget = TextureCache::kFrameBudget;
  // The texture cache's bounds in screens of the window's pixels, within its fixed bounds: one
  // screen's art takes 2 to 9 (the menu's scenery the most), so the art of the last few screens
  // stays, and a vehicle driving in finds its parts still made from its last visit (with less,
  // measured, the drive-ins rasterized their parts again, level by level, as they zoomed).
  static constexpr double kKeepScreens = 12;
  static constexpr double kBudgetScreens = 32;
  void makeRenderer();
  Point toStage(double windowX, double windowY) const;
  Point fingerToStage(float nx, float ny) const;
  void pointer(const std::function<void(Point)>& fn, Point p);
  void setActive(bool on);
  void onKey(const SDL_KeyboardEvent& k);
  // The window's place out of full screen: the asked size fitted to the display.
  void placeWindowed();

  SdlVideo video_;
  std::shared_ptr<SvgStore> store_;
  WindowOptions options_;
  WindowInput input_;
  WindowPtr window_;
  RendererPtr sdl_;
  std::unique_ptr<Renderer> renderer_;
  std::string error_;
  FrameReadout readout_;
  bool readoutOn_ = false;
  bool fullscreen_ = false;
  bool active_ = true;
  bool mouseHeld_ = false;
  bool fingerHeld_ = false;
  bool redraw_ = true;
  SDL_FingerID finger_ = 0;
  Point last_;
};

}  // namespace rg
