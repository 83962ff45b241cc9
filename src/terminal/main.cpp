// The terminal entry point: checks that it runs in a terminal it can draw on, brings up
// the devices and the terminal front end, and runs the program on this, the one thread.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "console/devices.hpp"
#include "program/program.hpp"
#include "terminal/terminal_front_end.hpp"
#include "terminal/terminal_traits.hpp"

int main() {
  using namespace trebolix;

  if (const char* problem = terminalProblem(isatty(STDIN_FILENO) == 1, isatty(STDOUT_FILENO) == 1,
                                            std::getenv("TERM"))) {
    std::fprintf(stderr, "%s\n", problem);
    return 1;
  }
  SystemClock clock;
  Devices devices(clock);
  try {
    TerminalFrontEnd terminal(devices.screen, devices.keys, traitsOfEnvironment(), STDIN_FILENO,
                              STDOUT_FILENO);
    // The program never returns: it ends the process through the front end.
    Program(devices, terminal).runProgram();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "trebolix-terminal: %s\n", error.what());
    return 1;
  }
}
