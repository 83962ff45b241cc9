// The desktop front end: a FreeGLUT window of 640 x 400 pixels titled "Untitled" that
// shows the text screen, feeds key presses into the key queue, steps the display mode on
// Alt+Enter and ends the process when it is closed or destroyed.
//
// Threads: the constructor and runEventLoop run on the window's thread (the process's
// main thread, as FreeGLUT wants); the FrontEnd calls run on the program's thread. They
// meet in the key queue, the text screen's cells, the program's requests (a frame, full
// screen: flags and an eventfd that wakes the event loop) and the key-stored signal on
// which the program's thread sleeps while it waits for a key. Either thread may end the
// process.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "console/front_end.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "desktop/frame_schedule.hpp"
#include "desktop/program_requests.hpp"
#include "keys/key_rule.hpp"
#include "picture/display_mode.hpp"

namespace trebolix {

class FramePresenter;
class Renderer;

class Window final : public FrontEnd {
 public:
  static constexpr const char* kTitle = "Untitled";

  // Opens the window, windowed, showing `screen`. FreeGLUT maps it once the event loop
  // runs. Only one window may exist at a time; make it before the program's thread
  // starts.
  Window(const TextScreen& screen, KeyBuffer& keys);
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
  void onKey(const PressedKey& press);

 private:
  void setDisplayMode(DisplayMode mode);
  void carryOut(ProgramRequests::Pending requests);
  void storeKey(StoredKey key);

  const TextScreen& screen_;
  KeyBuffer& keys_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<FramePresenter> presenter_;
  bool wholeFrameDue_ = true;  // the window's size or mode changed since the last frame
  // Whether the back buffer holds the frame shown, drawn there without a swap since.
  bool backBufferHoldsFrame_ = false;
  DisplayMode mode_ = DisplayMode::windowed;
  int width_;
  int height_;
  FrameSchedule schedule_;        // the window's thread's alone
  TextScreen::Snapshot cells_{};  // the copy of the screen the last upload was made from
  ProgramRequests requests_;

  // The program's thread sleeps on keyStored_ until the window's thread stores a key.
  std::mutex keyMutex_;
  std::condition_variable keyStored_;
};

}  // namespace trebolix
