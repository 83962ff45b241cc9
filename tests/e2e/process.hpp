// Processes the end-to-end tests start: the program under test, run with a chosen
// DISPLAY, its standard output and error going to files, and known by its process id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "polling.hpp"

namespace trebolix::e2e {

struct ExitStatus {
  bool exited = false;  // ended through exit(); otherwise killed by `signal`
  int code = 0;
  int signal = 0;

  [[nodiscard]] std::string describe() const;
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};

// Whether the process exists and is not a zombie waiting to be reaped by someone else.
bool processAlive(pid_t pid);

// The command name of a process (/proc/PID/comm), empty when there is none.
std::string processName(pid_t pid);

struct LaunchOptions {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::optional<std::string> display;     // DISPLAY for the child; nullopt removes it
  std::filesystem::path outputDirectory;  // receives stdout.txt and stderr.txt
};

// A child process. The destructor kills it by its id if it is still running, so a failed
// test never leaves the program behind.
class LaunchedProgram {
 public:
  explicit LaunchedProgram(const LaunchOptions& options);  // throws when fork fails
  ~LaunchedProgram();
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }

  // Reaps the child if it has ended; the status once it has.
  std::optional<ExitStatus> status();
  [[nodiscard]] bool running() { return !status().has_value(); }

  // Waits up to `limit` for the end; nullopt when it is still running then.
  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds limit = kDefaultLimit);

  // SIGKILL by id and reap. Does nothing once the child has ended.
  void kill();

  [[nodiscard]] std::string standardOutput() const;
  [[nodiscard]] std::string standardError() const;

 private:
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  std::filesystem::path stdoutPath_;
  std::filesystem::path stderrPath_;
};

}  // namespace trebolix::e2e
