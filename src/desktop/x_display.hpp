// The program's own connection to the X display, and ending the process with a line of
// the program's own when the display cannot be used or goes away.
//
// The connection is opened first, to check that the display can show the window, and is
// kept for the life of the process: the program reads the window's events that it needs
// from it (window_events.hpp), and its hanging up tells a lost display from other
// failures. FreeGLUT draws and handles its own events on a connection of its own.
#pragma once

#include <string>

struct _XDisplay;  // Xlib's Display, kept out of this header for its macros

namespace trebolix {

inline constexpr const char* kNoOpenGlMessage =
    "trebolix: the X display offers no OpenGL (GLX); the program needs it to show its screen";

// "trebolix: lost the connection to the X display :0"
std::string lostDisplayLine(const char* displayName);

// Whether the X server has hung up the connection on `descriptor`, waiting up to
// `patienceMs` for it: a failure that comes of the server's end may show on one connection
// a moment before the server's end of another is closed. A live connection costs the
// whole wait. Async-signal-safe.
bool connectionHungUp(int descriptor, int patienceMs);

// How long a failure waits for the program's connection to hang up before it is taken for
// a failure of another kind.
inline constexpr int kHangUpPatienceMs = 250;

class DisplayConnection {
 public:
  // Opens the display that DISPLAY names and checks that it offers OpenGL. Only one is
  // made, before FreeGLUT starts.
  DisplayConnection();
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  // The line to print and end with when the display cannot show the window (it cannot be
  // opened, or offers no OpenGL); empty when it can.
  [[nodiscard]] const std::string& problem() const { return problem_; }

  [[nodiscard]] ::_XDisplay* display() const { return display_; }
  [[nodiscard]] int descriptor() const;

  // The line that names this display, for when it is lost.
  [[nodiscard]] const std::string& lostLine() const { return lostLine_; }

  // Whether the server has hung up on this connection (connectionHungUp).
  [[nodiscard]] bool lost() const;

 private:
  ::_XDisplay* display_ = nullptr;
  std::string problem_;
  std::string lostLine_;
};

// From now on a lost display (an I/O error on any connection to it), a request the display
// refuses and a fatal error of FreeGLUT end the process at once with one line of the
// program's own on standard error and exit code 1. Writes to a closed connection report an
// error instead of killing the process with SIGPIPE. Call before any connection is opened.
void endOnDisplayFailure();

// Ends the process with the lost-display line when the program's connection has been
// lost, else with `line`: for the failures of FreeGLUT and GLEW, whose own words blame
// something else when the display has gone.
[[noreturn]] void failWithDisplayProblem(const std::string& line);

}  // namespace trebolix
