#include "harness/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "harness/process_stats.hpp"

namespace trebolix::e2e {
namespace {

constexpr int kPassedDescriptor = 3;

// Everything the child needs, made before fork: between fork and exec only async-signal-
// safe calls are made.
struct ChildPlan {
  std::string program;
  std::vector<std::string> words;        // argv
  std::vector<std::string> environment;  // envp
  std::string stdoutPath;
  std::string stderrPath;
  std::string coreDirectory;  // where the child runs with core images allowed; empty for none
  int passedDescriptor = -1;
  bool detached = false;
};

[[noreturn]] void execChild(const ChildPlan& plan, char* const argv[], char* const envp[]) {
  if (plan.detached) {
    // Its own session: the end of the launcher's step or terminal does not reach it.
    setsid();
  } else {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
  }
  if (!plan.coreDirectory.empty()) {
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = core.rlim_max;
    if (setrlimit(RLIMIT_CORE, &core) != 0 || chdir(plan.coreDirectory.c_str()) != 0) {
      _exit(126);
    }
  }
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(plan.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(plan.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
    _exit(126);
  }
  int firstClosed = kPassedDescriptor;
  if (plan.passedDescriptor >= 0) {
    if (dup2(plan.passedDescriptor, kPassedDescriptor) < 0) {
      _exit(126);
    }
    firstClosed = kPassedDescriptor + 1;
  }
  // The launcher's X connection and files (CTest's output pipes above all) are not the
  // child's business.
  close_range(static_cast<unsigned>(firstClosed), ~0U, 0);
  execve(plan.program.c_str(), argv, envp);
  _exit(127);
}

std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (auto& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ExitStatus exitStatusOf(int waitStatus) {
  ExitStatus status;
  if (WIFEXITED(waitStatus)) {
    status.exited = true;
    status.code = WEXITSTATUS(waitStatus);
  } else if (WIFSIGNALED(waitStatus)) {
    status.signal = WTERMSIG(waitStatus);
  }
  return status;
}

std::string ExitStatus::describe() const {
  if (exited) {
    return "exit code " + std::to_string(code);
  }
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

LaunchedProgram::LaunchedProgram(const LaunchOptions& options)
    : stdoutPath_(options.outputDirectory / "stdout.txt"),
      stderrPath_(options.outputDirectory / "stderr.txt") {
  std::filesystem::create_directories(options.outputDirectory);
  ChildPlan plan{options.program.string(),
                 {options.program.string()},
                 {},
                 stdoutPath_.string(),
                 stderrPath_.string(),
                 options.coreDumps ? options.outputDirectory.string() : std::string(),
                 options.passedDescriptor,
                 options.detached};
  plan.words.insert(plan.words.end(), options.arguments.begin(), options.arguments.end());
  // The launcher's environment, with DISPLAY replaced or removed.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "DISPLAY=", 8) != 0) {
      plan.environment.emplace_back(*entry);
    }
  }
  if (options.display) {
    plan.environment.push_back("DISPLAY=" + *options.display);
  }
  const std::vector<char*> argv = pointersTo(plan.words);
  const std::vector<char*> envp = pointersTo(plan.environment);

  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  }
  if (pid == 0) {
    execChild(plan, argv.data(), envp.data());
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
      status_ = exitStatusOf(waitStatus);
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
  // Descendants first (a terminal's shell, say), while they can still be found through
  // their parent.
  const std::vector<pid_t> tree = processTree(pid_);
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    ::kill(*it, SIGKILL);
  }
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, 0) == pid_) {
    status_ = exitStatusOf(waitStatus);
  }
}

std::string LaunchedProgram::standardOutput() const {
  return readWholeFile(stdoutPath_);
}
std::string LaunchedProgram::standardError() const {
  return readWholeFile(stderrPath_);
}

}  // namespace trebolix::e2e
