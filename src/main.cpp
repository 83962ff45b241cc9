// The desktop entry point: checks the display, brings up the devices and the window,
// starts the program on a thread of its own and runs the window's event loop on this, the
// main thread, until the process ends.
#include <cstdio>
#include <memory>
#include <thread>

#include "console/devices.hpp"
#include "desktop/window.hpp"
#include "desktop/x_display.hpp"
#include "program/program.hpp"

int main() {
  using namespace trebolix;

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
