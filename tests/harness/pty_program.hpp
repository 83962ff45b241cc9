// A program run on a pseudo-terminal, as in a terminal window: the test holds the
// terminal's side (what the program writes, what the keyboard sends, the window's size)
// and a descriptor of the program's side, to read its settings from outside.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/polling.hpp"
#include "harness/process.hpp"

namespace trebolix::e2e {

struct PtyLaunch {
  std::filesystem::path program;
  int rows = 25;
  int columns = 80;
  // TERM, COLORTERM and the locale's variables come from here alone ("TERM=xterm").
  std::vector<std::string> environment;
  std::filesystem::path outputDirectory;  // receives stderr.txt
  // The pseudo-terminal is the program's controlling terminal, so that closing it sends
  // SIGHUP, as closing a terminal window does. Without, closing it only ends its input.
  bool controllingTerminal = true;
};

class PtyProgram {
 public:
  // The program starts in a session of its own, on the terminal, its standard error to a
  // file. Throws when the pseudo-terminal or the process cannot be made.
  explicit PtyProgram(const PtyLaunch& launch);
  // Kills the program if it still runs.
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }

  // What the program wrote since the last call, waiting up to `wait` for the first byte.
  std::string readOutput(std::chrono::milliseconds wait);
  // Bytes typed on the terminal's keyboard.
  void type(std::string_view bytes);
  // The window resized: the program gets SIGWINCH.
  void resize(int rows, int columns);
  // The terminal window closed: its side of the pseudo-terminal goes.
  void closeTerminal();

  // How many typed bytes the program has not read yet, and written bytes the test has
  // not: both 0, with the program asleep, mean it has dealt with every key and written
  // everything that follows from them.
  [[nodiscard]] int unreadInput() const;
  [[nodiscard]] int unreadOutput() const;

  // The terminal's settings (termios), as the program left them, and as they were before
  // it started (taken before the fork: the program may change them at once).
  [[nodiscard]] termios settings() const;
  [[nodiscard]] const termios& settingsBeforeStart() const { return settingsBeforeStart_; }

  void sendSignal(int signal) const;
  std::optional<ExitStatus> status();
  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds limit = kDefaultLimit);
  [[nodiscard]] std::string standardError() const;

 private:
  int terminalSide_ = -1;  // the pseudo-terminal's master
  int programSide_ = -1;   // a descriptor of its slave, kept by the test
  pid_t pid_ = -1;
  termios settingsBeforeStart_{};
  std::optional<ExitStatus> status_;
  std::filesystem::path stderrPath_;
};

}  // namespace trebolix::e2e
