// The web front end: the page that shows the text screen on a WebGL canvas, feeds key
// presses and taps on its on-screen keys into the key queue, steps the display mode on
// Alt+Enter and says so when the program has ended.
//
// Threads: there is one, the page's. The program runs on it inside main(); where it waits
// for a key, Asyncify suspends it and hands the thread back to the browser until the key
// handler wakes it. The handlers (onKey, onResize) run while the program is suspended,
// never while it runs.
#pragma once

#include <memory>

#include "console/front_end.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "picture/display_mode.hpp"
#include "web/browser_key.hpp"

namespace trebolix {

class Renderer;

class Page final : public FrontEnd {
 public:
  // Makes the WebGL context on the page's canvas and starts taking keys. One page at a time.
  Page(const TextScreen& screen, KeyBuffer& keys);
  ~Page() override;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // FrontEnd, from the program.
  void switchToFullScreen() override;
  void showScreenAndWaitForKey() override;
  void publishDraw(const ShownDraw& /*shown*/) override {}
  [[noreturn]] void endProcess(int exitCode) override;

  // From the page's event handlers. onKey reports whether the page took the key, so that
  // the browser does not act on it too.
  bool onKey(const BrowserKey& event);
  void onResize();

 private:
  void stepDisplayMode();
  void show();

  const TextScreen& screen_;
  KeyBuffer& keys_;
  std::unique_ptr<Renderer> renderer_;
  DisplayMode mode_ = DisplayMode::windowed;
  TextScreen::Snapshot cells_{};  // the copy of the screen the last upload was made from
};

}  // namespace trebolix
