#include "web/page.hpp"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdlib>

#include "keys/key_rule.hpp"
#include "picture/picture.hpp"

namespace trebolix {

namespace {

// The page's event handlers are plain functions; this is how they reach the one page.
Page* openPage = nullptr;

// The other half of these lives in page.js, as Module.trebolixPage.

// clang-format off
EM_JS(void, pageReady, (), { Module.trebolixPage.ready(); });
EM_ASYNC_JS(void, pageKeyArrival, (), { await Module.trebolixPage.keyArrival(); });
EM_JS(void, pageWakeProgram, (), { Module.trebolixPage.wake(); });
EM_JS(void, pageSetBrowserFullScreen, (int on), { Module.trebolixPage.setFullScreen(on !== 0); });
EM_JS(double, pageAreaWidth, (), { return Module.trebolixPage.areaWidth(); });
EM_JS(double, pageAreaHeight, (), { return Module.trebolixPage.areaHeight(); });
EM_JS(void, pagePlacePicture, (int left, int top, int width, int height, int smooth), {
  Module.trebolixPage.placePicture(left, top, width, height, smooth !== 0);
});
EM_JS(void, pagePaintRow, (int row, const std::uint8_t* rgba, int bytes), {
  Module.trebolixPage.paintRow(row, HEAPU8.subarray(rgba, rgba + bytes));
});
EM_JS(void, pageShowPicture, (), { Module.trebolixPage.showPicture(); });
EM_JS(void, pageShowDraw, (int screen, const int* pairs, int quickKey, int quickHighest,
                           int quickNumber), {
  Module.trebolixPage.showDraw(screen, HEAP32.subarray(pairs >> 2, (pairs >> 2) + 12),
                               quickKey, quickHighest, quickNumber);
});
EM_ASYNC_JS(void, pageEnded, (int exitCode), { await Module.trebolixPage.ended(exitCode); });
// clang-format on

// As page.js names them: "main", "help", "exitMessage".
int screenCode(ShownDraw::Screen screen) {
  switch (screen) {
    case ShownDraw::Screen::main:
      return 0;
    case ShownDraw::Screen::help:
      return 1;
    case ShownDraw::Screen::exitMessage:
      return 2;
  }
  return 0;
}

}  // namespace

Page::Page(const TextScreen& screen, KeyBuffer& keys)
    : screen_(screen), keys_(keys), rowRgba_(kPictureRowRgbaBytes) {
  openPage = this;
  pageReady();
}

Page::~Page() {
  openPage = nullptr;
}

void Page::switchToFullScreen() {
  // The page cannot take the browser's full screen without a gesture of the player's;
  // full screen at start is the picture stretched over the whole area. The program shows
  // it when it waits.
  mode_ = DisplayMode::stretched;
}

void Page::showScreenAndWaitForKey() {
  screenShown_ = true;
  show();
  while (keys_.waiting() == 0) {
    pageKeyArrival();
  }
}

void Page::publishDraw(const ShownDraw& shown) {
  std::array<int, 12> pairs{};
  for (std::size_t position = 0; position < shown.pairs.size(); ++position) {
    pairs[2 * position] = shown.pairs[position].tramo;
    pairs[2 * position + 1] = shown.pairs[position].rango;
  }
  pageShowDraw(screenCode(shown.screen), pairs.data(), shown.quick ? shown.quick->key : 0,
               shown.quick ? shown.quick->highest : 0, shown.quick ? shown.quick->number : 0);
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
  return outcome.acts();
}

void Page::onResize() {
  if (screenShown_) {
    show();
  }
}

void Page::onCanvasRestored() {
  canvasBlank_ = true;
  if (screenShown_) {
    show();
  }
}

void Page::stepDisplayMode() {
  const DisplayMode next = nextDisplayMode(mode_);
  // Alt+Enter is a gesture of the player's, so the browser lets the page take its full
  // screen here: it follows the display mode, as the desktop window's does.
  if (isFullScreen(next) != isFullScreen(mode_)) {
    pageSetBrowserFullScreen(isFullScreen(next) ? 1 : 0);
  }
  mode_ = next;
  if (screenShown_) {
    show();
  }
}

void Page::show() {
  const PageLayout layout = layoutPage(mode_, pageAreaWidth(), pageAreaHeight());
  if (placed_ != layout) {
    pagePlacePicture(layout.picture.left, layout.picture.top, layout.picture.width,
                     layout.picture.height, layout.smooth ? 1 : 0);
    placed_ = layout;
  }
  // Only the rows that changed are drawn and sent; the canvas keeps the others.
  const TextScreen::Snapshot shown = cells_;
  screen_.copyCells(cells_);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    if (!canvasBlank_ && sameRow(cells_, shown, row)) {
      continue;
    }
    rasterizeRowRgba(cells_, row, rowRgba_);
    pagePaintRow(row, rowRgba_.data(), static_cast<int>(rowRgba_.size()));
  }
  pageShowPicture();
  canvasBlank_ = false;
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

EMSCRIPTEN_KEEPALIVE void trebolix_canvas_restored() {
  if (trebolix::openPage != nullptr) {
    trebolix::openPage->onCanvasRestored();
  }
}

}  // extern "C"
