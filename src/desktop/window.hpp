// The desktop front end: a FreeGLUT window of 640 x 400 pixels titled "Untitled" that
// shows the text screen, feeds key presses into the key queue, steps the display mode on
// Alt+Enter and ends the process when it is closed or destroyed.
//
// FreeGLUT makes the window, draws in it and tells of its size and its close box; the
// program's own connection to the display (x_display.hpp) reads the rest of what the
// window needs: its keys, its exposures and its destruction (window_events.hpp).
//
// Threads: the constructor and runEventLoop run on the window's thread (the process's
// main thread, as FreeGLUT wants); the FrontEnd calls run on the program's thread. They
// meet in the key queue and the program's sleep until a key comes (key_arrival.hpp), the
// text screen's cells, and the program's requests (a frame, full screen: flags and an
// eventfd that wakes the event loop). Either thread may end the process.
#pragma once

#include <memory>

#include "console/front_end.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "desktop/frame_schedule.hpp"
#include "desktop/key_arrival.hpp"
#include "desktop/program_requests.hpp"
#include "desktop/window_events.hpp"
#include "keys/key_rule.hpp"
#include "picture/display_mode.hpp"

namespace trebolix {

class DisplayConnection;
class FramePresenter;
class Renderer;
class StartUpGuard;

class Window final : public FrontEnd, private WindowEvents::Listener {
 public:
  static constexpr const char* kTitle = "Untitled";

  // Opens the window, windowed, showing `screen`, with FreeGLUT; reads its events on
  // `connection`, which must outlive it. FreeGLUT maps it once the event loop runs. Only
  // one window may exist at a time; make it before the program's thread starts.
  Window(const DisplayConnection& connection, const TextScreen& screen, KeyBuffer& keys);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The event loop. It waits for the program's first screen, so that the window appears
  // with it (and full screen, when the program asked for that first), then handles X
  // events and the program's requests as they come and sleeps in between. It ends only
  // with the process.
  [[noreturn]] void runEventLoop();

  // FrontEnd, on the program's thread.
  void switchToFullScreen() override;
  void showScreenAndWaitForKey() override;
  // The picture shows the draw; the window shows nothing beside it.
  void publishDraw(const ShownDraw& /*shown*/) override {}
  [[noreturn]] void endProcess(int exitCode) override;

  // The window's thread's side, reached from the FreeGLUT callbacks in window.cpp.
  void onDisplay();
  void onReshape(int width, int height);

 private:
  // WindowEvents::Listener, on the window's thread.
  void onKey(const PressedKey& press) override;
  void onExposed() override;

  void setDisplayMode(DisplayMode mode);
  void carryOut(ProgramRequests::Pending requests);

  // Until the first frame is out, a fault with the display gone is a lost display.
  std::unique_ptr<StartUpGuard> startUp_;
  const TextScreen& screen_;
  KeyArrival keys_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<WindowEvents> events_;
  bool wholeFrameDue_ = true;  // the window's size or mode changed since the last frame
  // Whether the back buffer holds the frame shown, drawn there without a swap since.
  bool backBufferHoldsFrame_ = false;
  bool exposed_ = false;  // part of the window lost its contents since the last frame
  DisplayMode mode_ = DisplayMode::windowed;
  int width_;
  int height_;
  FrameSchedule schedule_;        // the window's thread's alone
  TextScreen::Snapshot cells_{};  // the copy of the screen the last upload was made from
  ProgramRequests requests_;
};

}  // namespace trebolix
