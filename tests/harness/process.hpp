// Processes started from outside: the program under test, the X server, the tools and
// the programs the benchmark measures. Each is run with a chosen DISPLAY, its standard
// output and error going to files, and is known by its process id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/polling.hpp"

namespace trebolix::e2e {

struct ExitStatus {
  bool exited = false;  // ended through exit(); otherwise killed by `signal`
  int code = 0;
  int signal = 0;

  [[nodiscard]] std::string describe() const;
  friend bool operator==(const ExitStatus&, const ExitStatus&) = default;
};

// The status that waitpid() reported.
ExitStatus exitStatusOf(int waitStatus);

// The whole of a file as it stands, empty when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

struct LaunchOptions {
  std::filesystem::path program;  // a path, not a name to look up in PATH
  std::vector<std::string> arguments;
  std::optional<std::string> display;     // DISPLAY for the child; nullopt removes it
  std::filesystem::path outputDirectory;  // receives stdout.txt and stderr.txt
  int passedDescriptor = -1;              // when set, the child's descriptor 3
  // A session of its own, and no tie to the launcher: the child outlives it (a server
  // that a CTest step starts for later steps). Otherwise the child is killed when the
  // launcher's thread ends, whatever way it ends.
  bool detached = false;
  // The child runs in `outputDirectory` and may write a core image there when it
  // crashes, whatever the launcher's limit: a test can then tell that it left none.
  bool coreDumps = false;
};

// A child process. The destructor kills it and its descendants by their ids if it is
// still running, so a failed test never leaves anything behind.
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

  // SIGKILL to its descendants and to it, by their ids, and reaps it. Does nothing once
  // the child has ended.
  void kill();

  // Lets the child run on beyond this object, which then neither kills nor reaps it.
  void release() { pid_ = -1; }

  [[nodiscard]] std::string standardOutput() const;
  [[nodiscard]] std::string standardError() const;

 private:
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  std::filesystem::path stdoutPath_;
  std::filesystem::path stderrPath_;
};

}  // namespace trebolix::e2e
