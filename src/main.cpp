// The desktop entry point: checks the display, brings up the devices and the window,
// starts the program on a thread of its own and runs the window's event loop on this, the
// main thread, until the process ends.
#include <cstdio>
#include <thread>

#include "console/devices.hpp"
#include "desktop/window.hpp"
#include "desktop/x_display.hpp"
#include "program/program.hpp"

int main() {
  using namespace trebolix;

  endOnDisplayFailure();
  // Kept open to the end: the window's events are read on it, and it holds the server
  // for the window while FreeGLUT opens its own (a server that resets when its last
  // client leaves must not reset between the two).
  const DisplayConnection connection;
  if (!connection.problem().empty()) {
    std::fprintf(stderr, "%s\n", connection.problem().c_str());
    return 1;
  }

  SystemClock clock;
  Devices devices(clock);
  Window window(connection, devices.screen, devices.keys);

  // The program never returns: it ends the process through the window (endProcess), or
  // the window ends it when closed. Neither thread is ever joined.
  std::thread programThread([&] { Program(devices, window).runProgram(); });
  window.runEventLoop();
}
