// The web front end: the page that shows the text screen on a 2D canvas, feeds key
// presses and taps on its on-screen keys into the key queue, steps the display mode on
// Alt+Enter, shows the draw as text beside the picture and says so when the program has
// ended.
//
// The canvas holds the 640 x 400 picture; the page sends it the text rows that changed
// and places it on the page, where the browser scales it (sharp, or smoothed). A canvas
// whose context the browser lost and restored is blank: the page then sends every row.
//
// Threads: there is one, the page's. The program runs on it inside main(); where it waits
// for a key, Asyncify suspends it and hands the thread back to the browser until the key
// handler wakes it. The handlers (onKey, onResize, onCanvasRestored) run while the
// program is suspended, or before it starts, never while it runs.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/front_end.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "picture/display_mode.hpp"
#include "web/browser_key.hpp"
#include "web/page_layout.hpp"

namespace trebolix {

class Page final : public FrontEnd {
 public:
  // Starts taking keys, and hands the program the keys pressed while the page loaded.
  // One page at a time.
  Page(const TextScreen& screen, KeyBuffer& keys);
  ~Page() override;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // FrontEnd, from the program.
  void switchToFullScreen() override;
  void showScreenAndWaitForKey() override;
  void publishDraw(const ShownDraw& shown) override;
  [[noreturn]] void endProcess(int exitCode) override;

  // From the page's event handlers. onKey reports whether the page took the key, so that
  // the browser does not act on it too.
  bool onKey(const BrowserKey& event);
  void onResize();
  void onCanvasRestored();

 private:
  void stepDisplayMode();
  void show();

  const TextScreen& screen_;
  KeyBuffer& keys_;
  DisplayMode mode_ = DisplayMode::windowed;
  bool screenShown_ = false;  // the program has shown its screen; before, the page shows nothing
  std::optional<PageLayout> placed_;   // where the canvas stands on the page, once placed
  TextScreen::Snapshot cells_{};       // the cells the canvas shows
  bool canvasBlank_ = true;            // no row painted since the start or a restore
  std::vector<std::uint8_t> rowRgba_;  // one text row of the picture, as the canvas takes it
};

}  // namespace trebolix
