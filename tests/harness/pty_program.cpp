#include "harness/pty_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "harness/process.hpp"

namespace trebolix::e2e {
namespace {

// The variables that describe a terminal, which the launch sets itself.
bool describesTerminal(std::string_view entry) {
  for (const std::string_view name :
       {"TERM=", "COLORTERM=", "LANG=", "LANGUAGE=", "LC_ALL=", "LC_CTYPE="}) {
    if (entry.starts_with(name)) {
      return true;
    }
  }
  return false;
}

std::runtime_error failure(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

void setSize(int fd, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(fd, TIOCSWINSZ, &size);
}

}  // namespace

PtyProgram::PtyProgram(const PtyLaunch& launch)
    : stderrPath_(launch.outputDirectory / "stderr.txt") {
  std::filesystem::create_directories(launch.outputDirectory);
  terminalSide_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminalSide_ < 0 || grantpt(terminalSide_) != 0 || unlockpt(terminalSide_) != 0) {
    throw failure("cannot open a pseudo-terminal");
  }
  const std::string programSideName = ptsname(terminalSide_);
  programSide_ = open(programSideName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (programSide_ < 0) {
    throw failure("cannot open " + programSideName);
  }
  setSize(terminalSide_, launch.rows, launch.columns);
  fcntl(terminalSide_, F_SETFL, fcntl(terminalSide_, F_GETFL) | O_NONBLOCK);

  settingsBeforeStart_ = settings();

  // Everything the child needs is made before fork: after it, only async-signal-safe calls.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!describesTerminal(*entry)) {
      environment.emplace_back(*entry);
    }
  }
  environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::string program = launch.program.string();
  std::array<char*, 2> argv{program.data(), nullptr};
  const std::string stderrPath = stderrPath_.string();
  const bool controlling = launch.controllingTerminal;

  pid_ = fork();
  if (pid_ < 0) {
    throw failure("fork failed");
  }
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setsid();
    const int terminal = open(programSideName.c_str(), O_RDWR | (controlling ? 0 : O_NOCTTY));
    const int errors = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (terminal < 0 || errors < 0 || (controlling && ioctl(terminal, TIOCSCTTY, 0) != 0) ||
        dup2(terminal, 0) < 0 || dup2(terminal, 1) < 0 || dup2(errors, 2) < 0) {
      _exit(126);
    }
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0 && !status()) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  closeTerminal();
  if (programSide_ >= 0) {
    close(programSide_);
  }
}

std::string PtyProgram::readOutput(std::chrono::milliseconds wait) {
  std::string output;
  if (terminalSide_ < 0) {
    return output;
  }
  pollfd readable{terminalSide_, POLLIN, 0};
  if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) {
    return output;
  }
  std::array<char, 8192> bytes{};
  for (;;) {
    const ssize_t got = read(terminalSide_, bytes.data(), bytes.size());
    if (got <= 0) {
      return output;
    }
    output.append(bytes.data(), static_cast<std::size_t>(got));
  }
}

void PtyProgram::type(std::string_view bytes) {
  while (!bytes.empty() && terminalSide_ >= 0) {
    const ssize_t wrote = write(terminalSide_, bytes.data(), bytes.size());
    if (wrote < 0 && errno != EAGAIN && errno != EINTR) {
      throw failure("cannot type on the pseudo-terminal");
    }
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
  }
}

void PtyProgram::resize(int rows, int columns) {
  setSize(terminalSide_, rows, columns);
}

void PtyProgram::closeTerminal() {
  if (terminalSide_ >= 0) {
    close(terminalSide_);
    terminalSide_ = -1;
  }
}

int PtyProgram::unreadInput() const {
  int count = 0;
  ioctl(programSide_, FIONREAD, &count);
  return count;
}

int PtyProgram::unreadOutput() const {
  int count = 0;
  if (terminalSide_ >= 0) {
    ioctl(terminalSide_, FIONREAD, &count);
  }
  return count;
}

termios PtyProgram::settings() const {
  termios settings{};
  tcgetattr(programSide_, &settings);
  return settings;
}

void PtyProgram::sendSignal(int signal) const {
  if (pid_ > 0) {
    ::kill(pid_, signal);
  }
}

std::optional<ExitStatus> PtyProgram::status() {
  if (!status_ && pid_ > 0) {
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
      status_ = exitStatusOf(waitStatus);
    }
  }
  return status_;
}

std::optional<ExitStatus> PtyProgram::waitForExit(std::chrono::milliseconds limit) {
  pollUntil([&] { return status().has_value(); }, limit, std::chrono::milliseconds(5));
  return status_;
}

std::string PtyProgram::standardError() const {
  return readWholeFile(stderrPath_);
}

}  // namespace trebolix::e2e
