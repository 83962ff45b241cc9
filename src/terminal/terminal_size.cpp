#include "terminal/terminal_size.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "console/text_screen.hpp"

namespace trebolix {
namespace {

// The pipe's write end, for the handler: the one thing a signal handler can reach.
volatile sig_atomic_t noticeWriteEnd = -1;

extern "C" void noteResize(int /*signal*/) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a notice; the byte is not needed then.
  [[maybe_unused]] const ssize_t written = write(noticeWriteEnd, &byte, 1);
  errno = savedErrno;
}

void setFlags(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

bool TerminalSize::fitsScreen() const {
  if (rows == 0 || columns == 0) {
    return true;
  }
  return rows >= TextScreen::kRows && columns >= TextScreen::kColumns;
}

TerminalSize terminalSizeOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) {
    return {};
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

ResizeNotice::ResizeNotice() {
  if (noticeWriteEnd != -1) {
    throw std::logic_error("a resize notice exists already");
  }
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
  setFlags(readEnd_);
  setFlags(writeEnd_);
  noticeWriteEnd = writeEnd_;

  struct sigaction action {};
  action.sa_handler = noteResize;
  action.sa_flags = SA_RESTART;  // a write or a read it interrupts goes on
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
}

ResizeNotice::~ResizeNotice() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  noticeWriteEnd = -1;
  close(readEnd_);
  close(writeEnd_);
}

bool ResizeNotice::takeChange() {
  bool changed = false;
  std::array<char, 64> bytes{};
  while (read(readEnd_, bytes.data(), bytes.size()) > 0) {
    changed = true;
  }
  return changed;
}

}  // namespace trebolix
