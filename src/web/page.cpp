#include "web/page.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

#include "keys/key_rule.hpp"
#include "render/renderer.hpp"
#include "web/page_layout.hpp"

namespace trebolix {

namespace {

constexpr const char* kCanvas = "#screen";
constexpr const char* kStage = "#stage";

// The page's event handlers are plain functions; this is how they reach the one page.
Page* openPage = nullptr;

// The other half of these lives in page.js, as Module.trebolixPage.

// clang-format off
EM_JS(void, pageReady, (), { Module.trebolixPage.ready(); });
EM_ASYNC_JS(void, pageKeyArrival, (), { await Module.trebolixPage.keyArrival(); });
EM_JS(void, pageWakeProgram, (), { Module.trebolixPage.wake(); });
EM_JS(void, pageSetBrowserFullScreen, (int on), { Module.trebolixPage.setFullScreen(on !== 0); });
EM_ASYNC_JS(void, pageEnded, (int exitCode), { await Module.trebolixPage.ended(exitCode); });
// clang-format on

}  // namespace

Page::Page(const TextScreen& screen, KeyBuffer& keys) : screen_(screen), keys_(keys) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  // The picture stays in the canvas between frames, which are drawn only when the
  // program waits: the page can be read back (and scrolled, and composited) at any time.
  attributes.preserveDrawingBuffer = EM_TRUE;
  attributes.majorVersion = 1;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    emscripten_log(EM_LOG_ERROR, "trebolix: this browser gives the page no WebGL");
    std::abort();
  }
  emscripten_webgl_make_context_current(context);
  renderer_ = std::make_unique<Renderer>();
  openPage = this;
  pageReady();
}

Page::~Page() {
  openPage = nullptr;
}

void Page::switchToFullScreen() {
  // The page cannot take the browser's full screen without a gesture of the player's;
  // full screen at start is the picture stretched over the whole page. The program shows
  // it when it waits.
  mode_ = DisplayMode::stretched;
}

void Page::showScreenAndWaitForKey() {
  show();
  while (keys_.waiting() == 0) {
    pageKeyArrival();
  }
}

void Page::endProcess(int exitCode) {
  // The page says the program has ended and offers to start it again; the program's
  // stack is never resumed.
  openPage = nullptr;
  pageEnded(exitCode);
  std::abort();  // not reached
}

bool Page::onKey(const BrowserKey& event) {
  const PressedKey press = pressedKeyOf(event);
  if (browserKeeps(press)) {
    return false;
  }
  const KeyOutcome outcome = translateKey(press);
  if (outcome.stored && keys_.storeKey(*outcome.stored)) {
    pageWakeProgram();
  }
  if (outcome.command == WindowCommand::nextDisplayMode) {
    stepDisplayMode();
  }
  // Alt+F4 is the browser's: it closes the window, and the program with it.
  return outcome.acts();
}

void Page::onResize() {
  show();
}

void Page::stepDisplayMode() {
  const DisplayMode next = nextDisplayMode(mode_);
  // Alt+Enter is a gesture of the player's, so the browser lets the page take its full
  // screen here: it follows the display mode, as the desktop window's does.
  if (isFullScreen(next) != isFullScreen(mode_)) {
    pageSetBrowserFullScreen(isFullScreen(next) ? 1 : 0);
  }
  mode_ = next;
  show();
}

void Page::show() {
  double stageWidth = 0;
  double stageHeight = 0;
  emscripten_get_element_css_size(kStage, &stageWidth, &stageHeight);
  const PageLayout layout =
      layoutPage(mode_, stageWidth, stageHeight, emscripten_get_device_pixel_ratio());
  int canvasWidth = 0;
  int canvasHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
  if (canvasWidth != layout.canvasWidth || canvasHeight != layout.canvasHeight) {
    emscripten_set_canvas_element_size(kCanvas, layout.canvasWidth, layout.canvasHeight);
  }
  screen_.copyCells(cells_);
  renderer_->upload(cells_);
  renderer_->draw(layout.picture, layout.smooth, layout.canvasWidth, layout.canvasHeight);
}

}  // namespace trebolix

// What page.js calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE int trebolix_key(const char* code, const char* key, int modifiers) {
  if (trebolix::openPage == nullptr) {
    return 0;
  }
  const trebolix::BrowserKey press{
      .code = code,
      .key = key,
      .shift = (modifiers & 1) != 0,
      .ctrl = (modifiers & 2) != 0,
      .alt = (modifiers & 4) != 0,
      .altGraph = (modifiers & 8) != 0,
      .meta = (modifiers & 16) != 0,
  };
  return trebolix::openPage->onKey(press) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void trebolix_resize() {
  if (trebolix::openPage != nullptr) {
    trebolix::openPage->onResize();
  }
}

}  // extern "C"
