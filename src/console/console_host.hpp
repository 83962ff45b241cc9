// What the program asks of the world around it beyond the screen and the keys: the
// display mode, a pause and the end of the process. The window provides the real one;
// tests provide one that records and throws instead of exiting.
#pragma once

#include <chrono>

namespace trebolix {

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // Asks for full screen, stretched, without smoothing; the window's thread makes it.
  virtual void switchToFullScreen() = 0;
  virtual void sleepFor(std::chrono::milliseconds duration) = 0;
  [[noreturn]] virtual void exitProcess(int exitCode) = 0;
};

}  // namespace trebolix
