// Faults during the window system's set-up, while the display may be going away.
//
// When the X server goes while FreeGLUT starts, the window and its GL context are made,
// GLEW loads, the window goes full screen or the first frame is drawn, the GL driver can
// crash inside its own set-up (it reads the server's replies through XCB, not Xlib, and
// takes a missing reply for a bad one) before Xlib notices anything. While a guard
// stands, a fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) on any thread ends the
// process with the lost-display line and code 1 when the program's connection has been
// hung up; any other fault is handed back to the handler before the guard, and stays the
// crash it is, with its report and its core image.
#pragma once

namespace trebolix {

class DisplayConnection;

class StartUpGuard {
 public:
  // One at a time; `connection` must outlive it.
  explicit StartUpGuard(const DisplayConnection& connection);
  // Puts back the handlers it found.
  ~StartUpGuard();
  StartUpGuard(const StartUpGuard&) = delete;
  StartUpGuard& operator=(const StartUpGuard&) = delete;
};

}  // namespace trebolix
