// The program's window: a FreeGLUT window of 640 x 400 pixels titled "Untitled" that shows
// the text screen, feeds key presses into the key queue, steps the display mode on
// Alt+Enter and ends the process when it is closed. It is also the program's ConsoleHost.
//
// Threads: the constructor and runEventLoop run on the window's thread (the process's
// main thread, as FreeGLUT wants); switchToFullScreen, sleepFor, exitProcess and the key
// queue's wait hook run on the program's thread. Each time the program starts waiting
// (for a key, or in sleepFor) after changing the screen, its thread wakes the window's
// event loop through a FrameWaker, and the window draws the screen at once; after each
// frame an 8 ms timer looks for further changes and redraws, and stops with the first
// tick that finds none, so an idle screen costs no ticks.
// Besides the screen's cells and the key queue, only the full-screen request (an atomic
// flag the next frame picks up), the program's first wait (a flag under a lock, which
// runEventLoop awaits) and the end of the process (which either thread makes at once)
// cross between the threads.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "console/console_host.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "platform/display_mode.hpp"
#include "platform/frame_schedule.hpp"
#include "platform/frame_waker.hpp"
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
  // The redraw timer's period: one frame.
  static constexpr std::chrono::milliseconds kTimerPeriod{8};
  // How long the program's key polls may nap on an empty queue: one frame. A press ends
  // a nap at once, and the wait hook lets the program finish drawing before it naps, so
  // the nap changes nothing on screen; an idle program wakes about 125 times a second
  // for a pass that changes no cell and does not wake the window.
  static constexpr std::chrono::milliseconds kProgramNap{8};

  // Opens the window, windowed, showing `screen`, and sets the key queue's wait hook.
  // Only one window may exist at a time; make it before the program's thread starts.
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
  void onTimer();
  void onReshape(int width, int height);
  void onKey(const KeyEvent& event);

 private:
  void setDisplayMode(DisplayMode mode);
  // The key queue's wait hook: false while the program is still drawing; once it is
  // done, wakes the window if there is news for it and returns true.
  bool onProgramWaiting();
  // The program's thread: wakes the window if the screen changed or a request waits.
  void showProgramScreen();

  const TextScreen& screen_;
  KeyBuffer& keys_;
  std::unique_ptr<Renderer> renderer_;
  DisplayMode mode_ = DisplayMode::windowed;
  int width_;
  int height_;
  FrameSchedule schedule_;
  bool timerArmed_ = false;       // the window's thread's alone
  TextScreen::Snapshot cells_{};  // the copy of the screen the last upload was made from
  std::atomic<bool> fullScreenRequested_{false};  // set by the program's thread
  std::unique_ptr<FrameWaker> waker_;             // used by the program's thread
  WakeSchedule wakes_;                            // the program's thread's alone

  // The program's first wait, which runEventLoop awaits (for a bounded time) before the
  // window appears.
  static constexpr std::chrono::milliseconds kFirstScreenWait{250};
  std::mutex firstWaitMutex_;
  std::condition_variable firstWait_;
  bool programWaited_ = false;       // guarded by firstWaitMutex_
  bool firstWaitSignalled_ = false;  // the program's thread's alone
};

// Ends the process at once with `exitCode`, without running destructors or exit
// handlers: the other thread may be in the middle of anything. Output is flushed first.
[[noreturn]] void endProcessNow(int exitCode);

}  // namespace trebolix
