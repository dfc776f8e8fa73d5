#include "web/page_app.h"

#include <emscripten.h>

#include <iostream>

#include "desktop/app.h"
#include "desktop/frame_pacer.h"
#include "platform/art/art_shapes.h"
#include "platform/render/sdl_handles.h"
#include "platform/sound/browser_sound.h"
#include "platform/video/sdl_window.h"

// clang-format off
EM_JS(int, rg_page_width, (), { return Math.max(1, window.innerWidth | 0); });
EM_JS(int, rg_page_height, (), { return Math.max(1, window.innerHeight | 0); });
// A store link opens in a new tab, so the app stays where the child left it.
EM_JS(int, rg_page_open, (const char* url), {
  const w = window.open(UTF8ToString(url), "_blank", "noopener");
  return w === null ? 0 : 1;
});
// The app has left: Back goes on to the page before it, as it would leave an app on a phone.
EM_JS(void, rg_page_left, (), { if (Module.rgLeft) Module.rgLeft(); });
// The first frame is drawn whole: the page takes its loading bar away.
EM_JS(void, rg_page_ready, (), { if (Module.rgReady) Module.rgReady(); });
// Drawings the last frames asked for that had not arrived, and how many have arrived in all.
EM_JS(int, rg_art_asked, (), { return Module.rgArt ? Module.rgArt.takeAsked() : 0; });
EM_JS(int, rg_art_arrived, (), { return Module.rgArt ? Module.rgArt.arrived() : 0; });
// A moment of the start, in the page's timings (window.rgTiming), for measuring it by phase.
EM_JS(void, rg_page_mark, (const char* phase), {
  if (window.rgTiming) window.rgTiming[UTF8ToString(phase)] = performance.now();
});
// clang-format on

namespace rg {

namespace {

// Everything the running page holds; one lives from start to the page's end.
class PageApp {
 public:
  explicit PageApp(const Settings& settings)
      : store_(std::make_shared<SvgStore>(kPageAssets)), shapes_(store_), trace_(nullptr) {
    App::Options options;
    options.assetsDir = kPageAssets;
    options.settings = settings;
    options.headless = false;
    options.seed = std::uint64_t(emscripten_get_now() * 1000);
    options.openUrl = [](const std::string& url, std::string& error) {
      if (rg_page_open(url.c_str())) return true;
      error = "the browser opened no tab (a pop-up blocker?)";
      return false;
    };
    app_ = std::make_unique<App>(options, sound_, &shapes_, trace_, std::cerr);
    rg_page_mark("appMade");
  }

  bool start() {
    if (!app_->hasStage()) {
      std::cerr << "rescue-garage: the page's assets have no main stage (main_stage)\n";
      return false;
    }
    // WebGL 2: the renderer's textures of any size, drawn into.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    WindowInput input;
    input.down = [this](Point p) { app_->runtime().pointerDown(p); };
    input.move = [this](Point p) { app_->runtime().pointerMove(p); };
    input.up = [this](Point p) { app_->runtime().pointerUp(p); };
    input.key = [this](Key k) { key(k); };
    input.activate = [this] { app_->device().activate(); };
    input.deactivate = [this] { app_->device().deactivate(); };
    WindowOptions wo;
    wo.width = rg_page_width();
    wo.height = rg_page_height();
    wo.stageWidth = app_->runtime().stageWidth();
    wo.stageHeight = app_->runtime().stageHeight();
    window_ = std::make_unique<SdlWindow>(store_, wo, input);
    rg_page_mark("windowMade");
    if (!window_->ok()) {
      std::cerr << "rescue-garage: cannot draw on the page: " << window_->error() << '\n';
      return false;
    }
    if (!sound_.ok()) {
      std::cerr << "rescue-garage: no sound (" << sound_.problem() << "); the app runs silent\n";
    }
    app_->launch();
    rg_page_mark("launched");
    start_ = emscripten_get_now() / 1000;
    return true;
  }

  // One of the browser's frames: the events since the last, the ticks now due, and the frame
  // drawn when what it shows changed.
  void frame() {
    if (ended_) return;
    window_->pumpEvents();
    if (warming_) {
      // The first screen waits for its drawings, without ticking, so that it opens whole; and it
      // is drawn sharp at once, nothing being on the screen yet that a long frame could stall.
      TextureCache& cache = window_->renderer()->textures();
      cache.setRasterBudget(-1);
      cache.setSettleFrames(0);
      rg_art_asked();
      window_->present(*app_->runtime().root());
      const Renderer* r = window_->renderer();
      if (rg_art_asked() > 0 || (r && !r->settled())) return;
      cache.setRasterBudget(TextureCache::kFrameBudget);
      cache.setSettleFrames(TextureCache::kSettle);
      warming_ = false;
      rg_page_ready();
      arrived_ = rg_art_arrived();
      start_ = emscripten_get_now() / 1000;
    }
    int due = pacer_.ticksAt(emscripten_get_now() / 1000 - start_);
    while (due-- > 0 && !ended_) {
      app_->tick();
      ++ticks_;
      if (app_->device().exited()) leave();
    }
    if (!ended_) draw();
  }

  void key(Key k) {
    // A key whose default action nobody cancels does what the device would: Back leaves.
    if (!app_->device().key(k) && k == Key::Back) leave();
  }

  // The page was hidden (another tab, a locked screen, another app) or shown again: as the
  // window's minimising and restoring, so a held finger lets go too.
  // What the renderer did so far, for measuring and the page's tests: frames presented,
  // rasterizations, draw calls of the last frame, milliseconds spent rasterizing in the last
  // frame, ticks, and the screen shown (the main stage's frame).
  void stats(double* out) const {
    const Renderer* r = window_ ? window_->renderer() : nullptr;
    out[0] = double(presented_);
    out[1] = r ? double(r->stats().rasterizations) : 0;
    out[2] = r ? double(r->stats().calls) : 0;
    out[3] = r ? r->stats().rasterSeconds * 1000 : 0;
    out[4] = double(ticks_);
    const Clip* root = app_->runtime().root();
    out[5] = root ? double(root->currentFrame()) : 0;
  }

  void setActive(bool on) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = on ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
    window_->handle(e);
  }

 private:
  void draw() {
    const DisplayObject* root = app_->runtime().root();
    // Drawings that arrived since are drawn at once, on a screen that changes nothing else.
    const int arrived = rg_art_arrived();
    const bool lost = window_->takeRedraw() || arrived != arrived_;
    arrived_ = arrived;
    if (!root || (drawnAt_ == ticks_ && !lost)) return;
    drawnAt_ = ticks_;
    const Renderer* r = window_->renderer();
    const bool settled = !r || r->settled();
    // The stage's change serial tells whether anything it shows changed since the last frame.
    const bool same = shownRoot_.lock().get() == root && root->changeSerial() == shown_;
    if (!lost && same && settled) return;
    window_->present(*root);
    ++presented_;
    shownRoot_ = root->weak_from_this();
    shown_ = root->changeSerial();
  }

  void leave() {
    ended_ = true;
    emscripten_cancel_main_loop();
    rg_page_left();
  }

  std::shared_ptr<SvgStore> store_;
  SvgArtShapes shapes_;
  Trace trace_;
  BrowserSound sound_;
  std::unique_ptr<App> app_;
  std::unique_ptr<SdlWindow> window_;
  FramePacer pacer_;
  double start_ = 0;
  std::uint64_t ticks_ = 0, drawnAt_ = 0;
  std::weak_ptr<const DisplayObject> shownRoot_;
  std::uint64_t shown_ = 0;
  bool ended_ = false;
  bool warming_ = true;
  std::uint64_t presented_ = 0;
  int arrived_ = 0;
};

// The app object of the page: the browser calls back into it for frames, keys and visibility;
// `made` holds it between preparePageApp and startPageApp.
std::unique_ptr<PageApp> page, made;

}  // namespace

void preparePageApp(const Settings& settings) {
  if (!page && !made) made = std::make_unique<PageApp>(settings);
}

bool startPageApp(const Settings& settings) {
  if (page) return true;
  preparePageApp(settings);
  page = std::move(made);
  if (!page->start()) {
    page.reset();
    return false;
  }
  emscripten_set_main_loop([] { page->frame(); }, 0, 0);
  // The first frame now, not at the browser's next: its drawings are decoded already.
  page->frame();
  return true;
}

}  // namespace rg

extern "C" {

// 1 Back, 2 Menu, 3 Home: the browser's Back button arrives here.
EMSCRIPTEN_KEEPALIVE void rg_web_key(int key) {
  if (!rg::page) return;
  const rg::Key k = key == 2 ? rg::Key::Menu : key == 3 ? rg::Key::Home : rg::Key::Back;
  rg::page->key(k);
}

// Six numbers at `out` (PageApp::stats), for the page's measurements and tests.
EMSCRIPTEN_KEEPALIVE void rg_web_stats(double* out) {
  if (rg::page) rg::page->stats(out);
}

EMSCRIPTEN_KEEPALIVE void rg_web_active(int on) {
  if (rg::page) rg::page->setActive(on != 0);
}

}  // extern "C"
