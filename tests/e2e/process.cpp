#include "process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace trebolix::e2e {
namespace {

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ExitStatus fromWaitStatus(int waitStatus) {
  ExitStatus status;
  if (WIFEXITED(waitStatus)) {
    status.exited = true;
    status.code = WEXITSTATUS(waitStatus);
  } else if (WIFSIGNALED(waitStatus)) {
    status.signal = WTERMSIG(waitStatus);
  }
  return status;
}

// In the child between fork and exec: only async-signal-safe calls, and _exit on failure.
[[noreturn]] void execChild(const char* program, char* const argv[], char* const envp[],
                            const char* stdoutPath, const char* stderrPath) {
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(stderrPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
    _exit(126);
  }
  // The test's own X connection and files are not the child's business.
  close_range(3, ~0U, 0);
  execve(program, argv, envp);
  _exit(127);
}

}  // namespace

std::string ExitStatus::describe() const {
  if (exited) {
    return "exit code " + std::to_string(code);
  }
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::string processName(pid_t pid) {
  std::string name = readWholeFile("/proc/" + std::to_string(pid) + "/comm");
  while (!name.empty() && name.back() == '\n') {
    name.pop_back();
  }
  return name;
}

bool processAlive(pid_t pid) {
  // The state is the first field after the parenthesised command name.
  const std::string stat = readWholeFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) {
    return false;
  }
  const char state = stat[close + 2];
  return state != 'Z' && state != 'X';
}

LaunchedProgram::LaunchedProgram(const LaunchOptions& options)
    : stdoutPath_(options.outputDirectory / "stdout.txt"),
      stderrPath_(options.outputDirectory / "stderr.txt") {
  std::filesystem::create_directories(options.outputDirectory);
  // Everything the child needs is prepared before fork.
  std::vector<std::string> words{options.program.string()};
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  // The environment of the test, with DISPLAY replaced or removed.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0) {
      environment.emplace_back(*entry);
    }
  }
  if (options.display) {
    environment.push_back("DISPLAY=" + *options.display);
  }
  std::vector<char*> envp;
  for (auto& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  const std::string program = options.program.string();
  const std::string outPath = stdoutPath_.string();
  const std::string errPath = stderrPath_.string();

  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  }
  if (pid == 0) {
    execChild(program.c_str(), argv.data(), envp.data(), outPath.c_str(), errPath.c_str());
  }
  pid_ = pid;
}

LaunchedProgram::~LaunchedProgram() {
  kill();
}

std::optional<ExitStatus> LaunchedProgram::status() {
  if (!status_ && pid_ > 0) {
    int waitStatus = 0;
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_) {
      status_ = fromWaitStatus(waitStatus);
    }
  }
  return status_;
}

std::optional<ExitStatus> LaunchedProgram::waitForExit(std::chrono::milliseconds limit) {
  pollUntil([&] { return status().has_value(); }, limit, 10ms);
  return status_;
}

void LaunchedProgram::kill() {
  if (pid_ <= 0 || status()) {
    return;
  }
  ::kill(pid_, SIGKILL);
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, 0) == pid_) {
    status_ = fromWaitStatus(waitStatus);
  }
}

std::string LaunchedProgram::standardOutput() const {
  return readWholeFile(stdoutPath_);
}
std::string LaunchedProgram::standardError() const {
  return readWholeFile(stderrPath_);
}

}  // namespace trebolix::e2e
