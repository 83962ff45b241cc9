#include "startup_steps.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "harness/process.hpp"

namespace trebolix::bench {
namespace {

using namespace std::chrono_literals;

struct Call {
  std::string step;
  double begin;
  double end;
};

std::vector<Call> readCalls(const std::filesystem::path& log) {
  std::vector<Call> calls;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Call call;
    if (fields >> call.step >> call.begin >> call.end) {
      calls.push_back(call);
    }
  }
  return calls;
}

const Call* first(const std::vector<Call>& calls, const std::string& step) {
  for (const Call& call : calls) {
    if (call.step == step) {
      return &call;
    }
  }
  return nullptr;
}

const Call& required(const std::vector<Call>& calls, const std::string& step,
                     const std::filesystem::path& log) {
  if (const Call* call = first(calls, step)) {
    return *call;
  }
  throw std::runtime_error("no " + step + " in " + log.string());
}

bool fullFrameLogged(const std::filesystem::path& log) {
  return first(readCalls(log), "glXSwapBuffers/full") != nullptr;
}

// The launcher's environment for one child: set on construction, gone on destruction.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() { unsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

}  // namespace

StartupSteps readStartupSteps(const std::filesystem::path& log) {
  const std::vector<Call> calls = readCalls(log);
  const Call& loaded = required(calls, "loaded", log);
  const Call& glutInit = required(calls, "glutInit", log);
  const Call& createWindow = required(calls, "glutCreateWindow", log);
  const Call& glewInit = required(calls, "glewInit", log);
  const Call& firstClear = required(calls, "glClear", log);
  const Call& fullSwap = required(calls, "glXSwapBuffers/full", log);
  // The clear that began the full-screen frame: the last one before its swap.
  const Call* fullClear = nullptr;
  double ownConnection = 0.0;
  double inputMethod = 0.0;
  for (const Call& call : calls) {
    if (call.step == "glClear" && call.begin < fullSwap.begin) {
      fullClear = &call;
    } else if (call.step == "XOpenDisplay" && call.end <= glutInit.begin) {
      ownConnection += call.end - call.begin;
    } else if (call.step == "XOpenIM") {
      inputMethod += call.end - call.begin;
    }
  }
  if (fullClear == nullptr) {
    throw std::runtime_error("no glClear before the full-screen frame in " + log.string());
  }
  StartupSteps steps;
  steps.libraries = loaded.end;
  steps.beforeWindowSystem = glutInit.begin - loaded.end;
  steps.ownConnection = ownConnection;
  steps.glutInit = glutInit.end - glutInit.begin;
  steps.createWindow = createWindow.end - createWindow.begin;
  steps.glewInit = glewInit.end - glewInit.begin;
  steps.toFirstDrawing = firstClear.begin - glewInit.end;
  steps.inputMethod = inputMethod;
  steps.earlierFrames = fullClear->begin - firstClear.begin;
  steps.fullFrameDrawn = fullSwap.begin - fullClear->begin;
  steps.fullFrameShown = fullSwap.end - fullSwap.begin;
  steps.total = fullSwap.end;
  return steps;
}

StartupSteps traceStartUp(const Subject& subject, const std::string& display,
                          const std::filesystem::path& probeLibrary,
                          const std::filesystem::path& logDir, int run) {
  const std::filesystem::path outputs = logDir / (subject.name + "-steps-" + std::to_string(run));
  std::filesystem::create_directories(outputs);
  const std::filesystem::path log = outputs / "steps.log";
  std::filesystem::remove(log);
  std::optional<e2e::LaunchedProgram> program;
  {
    const ScopedEnvironment preload("LD_PRELOAD", probeLibrary.string());
    const ScopedEnvironment logPath("TREBOLIX_STEPS_LOG", log.string());
    const auto origin =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    const ScopedEnvironment originNs("TREBOLIX_STEPS_ORIGIN_NS", std::to_string(origin.count()));
    program.emplace(e2e::LaunchOptions{subject.program, subject.arguments, display, outputs});
  }
  const auto deadline = Clock::now() + 10s;
  while (!fullFrameLogged(log)) {
    if (Clock::now() > deadline || !program->running()) {
      throw std::runtime_error(subject.name + " showed no full-screen frame; see " +
                               outputs.string());
    }
    std::this_thread::sleep_for(5ms);
  }
  program->kill();
  return readStartupSteps(log);
}

}  // namespace trebolix::bench
