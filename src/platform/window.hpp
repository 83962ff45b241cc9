// The program's window: a FreeGLUT window of 640 x 400 pixels titled "Untitled" that shows
// the text screen, feeds key presses into the key queue, steps the display mode on
// Alt+Enter and ends the process when it is closed. It is also the program's ConsoleHost.
//
// Threads: the constructor and runEventLoop run on the window's thread (the process's
// main thread, as FreeGLUT wants); switchToFullScreen, sleepFor and exitProcess are
// called from the program's thread. Only two things cross between them besides the
// screen's cells and the key queue: the full-screen request, an atomic flag the window's
// 8 ms timer picks up, and the end of the process, which either thread makes at once.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "console/console_host.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "platform/display_mode.hpp"
#include "platform/frame_schedule.hpp"
#include "platform/key_translation.hpp"

namespace trebolix {

class Renderer;

// Whether an X display can be opened (DISPLAY set and reachable). FreeGLUT ends the
// process with a message of its own when it cannot open one, so check this first.
bool canOpenDisplay();

inline constexpr const char* kNoDisplayMessage =
    "trebolix: cannot open the X display; the program needs a graphical session";

class Window final : public ConsoleHost {
 public:
  static constexpr const char* kTitle = "Untitled";
  static constexpr std::chrono::milliseconds kTimerPeriod{8};

  // Opens the window, windowed, showing `screen`. Only one window may exist at a time.
  Window(const TextScreen& screen, KeyBuffer& keys);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // FreeGLUT's event loop. It ends only with the process.
  [[noreturn]] void runEventLoop();

  void switchToFullScreen() override;
  void sleepFor(std::chrono::milliseconds duration) override;
  [[noreturn]] void exitProcess(int exitCode) override;

  // The window's thread's side, reached from the FreeGLUT callbacks in window.cpp.
  void onDisplay();
  void onReshape(int width, int height);
  void onTimer();
  void onKey(const KeyEvent& event);

 private:
  void setDisplayMode(DisplayMode mode);

  const TextScreen& screen_;
  KeyBuffer& keys_;
  std::unique_ptr<Renderer> renderer_;
  DisplayMode mode_ = DisplayMode::windowed;
  int width_;
  int height_;
  FrameSchedule schedule_;
  TextScreen::Snapshot cells_{};  // the copy of the screen the last upload was made from
  std::atomic<bool> fullScreenRequested_{false};  // set by the program's thread
};

// Ends the process at once with `exitCode`, without running destructors or exit
// handlers: the other thread may be in the middle of anything. Output is flushed first.
[[noreturn]] void endProcessNow(int exitCode);

}  // namespace trebolix
