// The window's events that the program reads on its own connection to the X display
// (x_display.hpp), beside FreeGLUT, which reads its own: the window destroyed by another
// client, which ends the process with code 0 as a close does; the window's contents lost
// where another window lay over it (an exposure); and the key presses (key_reader.hpp).
// The X protocol lets every client select these on any window.
//
// Threads: the window's.
#pragma once

#include "desktop/key_reader.hpp"
#include "keys/pressed_key.hpp"

struct _XDisplay;  // Xlib's Display, kept out of this header for its macros

namespace trebolix {

class WindowEvents {
 public:
  // What the window does with the events.
  class Listener {
   public:
    virtual void onKey(const PressedKey& press) = 0;
    // Part of the window lost what it showed: it must be drawn and shown whole again.
    virtual void onExposed() = 0;

   protected:
    Listener() = default;
    ~Listener() = default;
    Listener(const Listener&) = default;
    Listener& operator=(const Listener&) = default;
  };

  // Selects the events on `window`, FreeGLUT's, from the program's connection `display`.
  WindowEvents(::_XDisplay* display, unsigned long window, Listener& listener);
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // The connection's descriptor: readable when events come.
  [[nodiscard]] int descriptor() const;

  // Handles, in order, every event that has come; returns when none is left.
  void handlePending();

 private:
  ::_XDisplay* display_;
  unsigned long window_;
  Listener& listener_;
  KeyReader keys_;
};

}  // namespace trebolix
