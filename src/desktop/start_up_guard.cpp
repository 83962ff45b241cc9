#include "desktop/start_up_guard.hpp"

#include <signal.h>

#include <array>
#include <cerrno>

#include "desktop/process_end.hpp"
#include "desktop/x_display.hpp"

namespace trebolix {
namespace {

constexpr std::array kFaults{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// What the handler reads. A signal handler can reach nothing else; all of it is set
// before the handlers go in and left alone until they are out.
struct Guarded {
  int descriptor = -1;
  const char* lostLine = nullptr;
  std::array<struct sigaction, kFaults.size()> before{};
};
Guarded guarded;

void onFault(int signal, siginfo_t* info, void* /*context*/) {
  const int savedErrno = errno;
  // poll() and write() are async-signal-safe; the line was made beforehand.
  if (connectionHungUp(guarded.descriptor, kHangUpPatienceMs)) {
    failWith(guarded.lostLine);
  }
  for (std::size_t i = 0; i < kFaults.size(); ++i) {
    if (kFaults[i] == signal) {
      sigaction(signal, &guarded.before[i], nullptr);
    }
  }
  // A fault of an instruction happens again as this returns, now under the handler from
  // before; a signal that was sent (abort(), kill) must be sent again.
  if (info->si_code <= 0) {
    raise(signal);
  }
  errno = savedErrno;
}

}  // namespace

StartUpGuard::StartUpGuard(const DisplayConnection& connection) {
  guarded.descriptor = connection.descriptor();
  guarded.lostLine = connection.lostLine().c_str();
  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFaults.size(); ++i) {
    sigaction(kFaults[i], &action, &guarded.before[i]);
  }
}

StartUpGuard::~StartUpGuard() {
  for (std::size_t i = 0; i < kFaults.size(); ++i) {
    sigaction(kFaults[i], &guarded.before[i], nullptr);
  }
}

}  // namespace trebolix
