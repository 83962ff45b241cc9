// The desktop entry point: checks the display, brings up the devices and the window,
// starts the program on a thread of its own and runs the window's event loop on this, the
// main thread, until the process ends. Options ask for another job instead.
#include <cstdio>
#include <memory>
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
  auto probe = std::make_unique<DisplayProbe>();
  if (const char* problem = probe->problem()) {
    std::fprintf(stderr, "%s\n", problem);
    return 1;
  }

  SystemClock clock;
  Devices devices(clock);
  Window window(devices.screen, devices.keys);
  probe.reset();  // FreeGLUT holds a connection of its own now

  // The program never returns: it ends the process through the window (endProcess), or
  // the window ends it when closed. Neither thread is ever joined.
  std::thread programThread([&] { Program(devices, window).runProgram(); });
  window.runEventLoop();
}
