#include "platform/video/sdl_window.h"

#include <chrono>

#include "platform/video/window_fit.h"

namespace rg {

namespace {

// Where a window of w x h goes: fitted into the display's usable area, with the window manager's
// frame around it. Drivers without a screen (offscreen, dummy) only pretend to have one; there the
// window keeps the size asked.
WindowRect placeOnDisplay(int w, int h, int display, int left, int top, int right, int bottom) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w), std::max(1, h)};
  }
  display = std::max(0, display);
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
    SDL_GetDisplayBounds(display, &r);
  }
  return fitWindow(w, h, {r.x, r.y, r.w, r.h}, left, top, right, bottom);
}

}  // namespace

SdlWindow::SdlWindow(std::shared_ptr<SvgStore> store, WindowOptions options, WindowInput input)
    : store_(std::move(store)), options_(options), input_(std::move(input)) {
  // Touches arrive as touches only, and the mouse as the mouse: no doubled pointer events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (!video_.ok()) {
    error_ = "no video: " + video_.error();
    return;
  }
  setGlHints();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Off the display the back and music buttons would be out of reach: fit it from the start.
  const WindowRect place = placeOnDisplay(options_.width, options_.height, 0, 0, 0, 0, 0);
  window_.reset(SDL_CreateWindow("Rescue Garage", place.x, place.y, place.w, place.h, flags));
  if (!window_) {
    error_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), 160, 120);
  // A window manager's frame is known only now: fit window and frame together.
  placeWindowed();
  if (options_.fullscreen) setFullscreen(true);
  sdl_ = makeGlRenderer(window_.get(), options_.vsync, error_);
  if (!sdl_) return;
  makeRenderer();
}

void SdlWindow::makeRenderer() {
  renderer_ = std::make_unique<Renderer>(sdl_.get(), store_);
  // A window's frame stays short: large art past the budget is made on the rasterizing thread.
  renderer_->textures().setRasterBudget(kRasterBudget);
  // What a window keeps follows its size: the art of a few screens.
  renderer_->textures().setScreenBounds(kKeepScreens, kBudgetScreens);
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  sdl_.reset();
  window_.reset();
}

Letterbox SdlWindow::letterbox() const {
  int w = 0, h = 0;
  if (sdl_) SDL_GetRendererOutputSize(sdl_.get(), &w, &h);
  return Letterbox::fit(options_.stageWidth, options_.stageHeight, w, h);
}

Point SdlWindow::toStage(double windowX, double windowY) const {
  // Mouse positions are in window points; on high-density screens pixels are finer.
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (sdl_) SDL_GetRendererOutputSize(sdl_.get(), &pw, &ph);
  const double sx = ww > 0 ? double(pw) / ww : 1, sy = wh > 0 ? double(ph) / wh : 1;
  return letterbox().toStage({windowX * sx, windowY * sy});
}

Point SdlWindow::fingerToStage(float nx, float ny) const {
  int pw = 1, ph = 1;
  if (sdl_) SDL_GetRendererOutputSize(sdl_.get(), &pw, &ph);
  return letterbox().toStage({double(nx) * pw, double(ny) * ph});
}

void SdlWindow::pointer(const std::function<void(Point)>& fn, Point p) {
  last_ = p;
  if (fn) fn(p);
}

void SdlWindow::setActive(bool on) {
  if (on == active_) return;
  active_ = on;
  if (!on) {
    // A finger or button held while the app leaves lets go, so nothing stays pressed.
    if (mouseHeld_ || fingerHeld_) pointer(input_.up, last_);
    mouseHeld_ = fingerHeld_ = false;
    if (input_.deactivate) input_.deactivate();
  } else if (input_.activate) {
    input_.activate();
  }
}

void SdlWindow::setFullscreen(bool on) {
  if (!window_) return;
  SDL_DisplayMode desktop;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (on && SDL_GetDesktopDisplayMode(std::max(0, display), &desktop) == 0) {
    // Without a window manager (a bare X server, a kiosk) the full-screen flag alone leaves the
    // window at its old size while SDL reports the desktop's: cover the display explicitly.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, display), &bounds) == 0) {
      SDL_SetWindowPosition(window_.get(), bounds.x, bounds.y);
    }
    SDL_SetWindowSize(window_.get(), desktop.w, desktop.h);
  }
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullscreen_ = on;
  }
  if (!on) placeWindowed();
  redraw_ = true;
}

void SdlWindow::placeWindowed() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  const WindowRect place =
      placeOnDisplay(options_.width, options_.height, SDL_GetWindowDisplayIndex(window_.get()),
                     left, top, right, bottom);
  SDL_SetWindowSize(window_.get(), place.w, place.h);
  SDL_SetWindowPosition(window_.get(), place.x, place.y);
}

void SdlWindow::onKey(const SDL_KeyboardEvent& k) {
  if (k.repeat) return;
  Key key = Key::None;
  switch (k.keysym.sym) {
    case SDLK_F11:
      setFullscreen(!fullscreen_);
      return;
    case SDLK_F3:
      readoutOn_ = !readoutOn_;
      return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = Key::Back;
      break;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      key = Key::Menu;
      break;
    case SDLK_AC_HOME:
      key = Key::Home;
      break;
    default:
      return;
  }
  if (input_.key) input_.key(key);
}

void SdlWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (input_.quit) input_.quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (fingerHeld_ || mouseHeld_) break;
      mouseHeld_ = true;
      pointer(input_.down, toStage(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
      pointer(input_.move, toStage(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseHeld_) break;
      mouseHeld_ = false;
      pointer(input_.up, toStage(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (fingerHeld_ || mouseHeld_) break;  // one pointer: later fingers are ignored
      fingerHeld_ = true;
      finger_ = e.tfinger.fingerId;
      pointer(input_.down, fingerToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      pointer(input_.move, fingerToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
      fingerHeld_ = false;
      pointer(input_.up, fingerToStage(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      onKey(e.key);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // Out of sight is the background; another window taking the focus is not: the app
        // goes on where the child can still see it.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          setActive(false);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          setActive(true);
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Textures are gone with the device: start the caches afresh.
      if (sdl_) makeRenderer();
      redraw_ = true;
      break;
    default:
      break;
  }
}

void SdlWindow::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void SdlWindow::present(const DisplayObject& root) {
  if (!renderer_) return;
  SDL_Renderer* r = sdl_.get();
  SDL_SetRenderTarget(r, nullptr);
  // The whole output, as it is now: a change to full screen may come before the renderer has
  // seen the window's new size.
  SDL_RenderSetViewport(r, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  const Letterbox box = letterbox();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  clearBars(r, box, w, h);
  const auto t0 = std::chrono::steady_clock::now();
  // The margins first: the stage's frame is the renderer's last, as its stats and readout say.
  fillMargins(*renderer_, root, box, w, h, options_.stageColor);
  renderer_->draw(root, box.stageToPixels(), box.stage, &options_.stageColor);
  if (readoutOn_) {
    const double drew =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    readout_.frame(renderer_->stats(), drew, w, h);
    renderer_->draw(readout_, Affine{}, SDL_Rect{0, 0, w, h});
  }
  SDL_RenderPresent(r);
}

}  // namespace rg
