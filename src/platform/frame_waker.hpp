// How the program's thread gets a frame drawn without the window polling for changes.
//
// The window's thread sleeps in FreeGLUT's event loop until an X event arrives. When the
// program has drawn and starts waiting for a key, its thread sends the window an Expose
// event over an X connection of its own (an Xlib connection must not be shared between
// threads here); FreeGLUT answers an Expose by calling the display callback, which
// copies the screen and draws it. An idle screen thus costs the window no wake-ups at
// all, and a key's effect is shown as soon as the program has finished drawing it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

struct _XDisplay;  // Xlib's Display, kept out of this header for its macros

namespace trebolix {

// The program's thread's record of what the window has been told: the window is woken
// once the program has finished drawing and waits, once for each change, and never while
// nothing changed.
class WakeSchedule {
 public:
  // A screen that changes on every poll still lets the program nap after this many.
  static constexpr int kMaxDrawingPolls = 4;

  // The program polls an empty key queue with the screen at `screenVersion`. True when
  // the screen changed since the last poll: the program is still drawing (its key waits
  // draw part of the screen after each poll) and should go on before it naps.
  [[nodiscard]] bool stillDrawing(std::uint64_t screenVersion) {
    const bool changed = polledAt_ != screenVersion;
    polledAt_ = screenVersion;
    if (changed && drawingPolls_ < kMaxDrawingPolls) {
      ++drawingPolls_;
      return true;
    }
    drawingPolls_ = 0;
    return false;
  }

  // The window has something to do besides showing the screen (the full-screen request).
  void windowRequestMade() { requestPending_ = true; }
  // The program waits with the screen at `screenVersion`: whether to wake the window.
  [[nodiscard]] bool wakeNeeded(std::uint64_t screenVersion) const {
    return requestPending_ || wokenAt_ != screenVersion;
  }
  // The window was woken with the screen at `screenVersion`.
  void woken(std::uint64_t screenVersion) {
    wokenAt_ = screenVersion;
    requestPending_ = false;
  }

 private:
  std::optional<std::uint64_t> wokenAt_;   // nothing before the first wake
  std::optional<std::uint64_t> polledAt_;  // nothing before the first poll
  int drawingPolls_ = 0;                   // polls in a row that found the screen changed
  bool requestPending_ = false;
};

// Sends the window a synthetic Expose event over its own connection to the X server.
class FrameWaker {
 public:
  // Connects to the default display; `window` is the X window to wake.
  explicit FrameWaker(unsigned long window);
  ~FrameWaker();
  FrameWaker(const FrameWaker&) = delete;
  FrameWaker& operator=(const FrameWaker&) = delete;

  [[nodiscard]] bool connected() const { return display_ != nullptr; }

  // Any thread; returns once the event is on its way to the server.
  void wake();

 private:
  ::_XDisplay* display_ = nullptr;
  unsigned long window_;
  std::mutex mutex_;  // one caller at a time on the connection
};

}  // namespace trebolix
