// The desktop entry point: checks the display, brings up the devices and the window,
// starts the program on a thread of its own and runs the window's event loop on this, the
// main thread, until the process ends. Options ask for another job instead.
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

#include "console/devices.hpp"
#include "desktop/window.hpp"
#include "desktop/x_display.hpp"
#include "program/program.hpp"
#include "sheet_file/command_line.hpp"

int main(int argc, char** argv) {
  using namespace trebolix;

  // The printed sheet, the help or the version: no display, no window.
  if (argc > 1) {
    return runCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  }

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
