#include "terminal/terminal_session.hpp"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace trebolix {
namespace {

constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                    SIGBUS, SIGFPE,  SIGILL, SIGABRT};

// Everything the way out needs, ready before the terminal is taken.
struct Borrowed {
  int input = -1;
  int output = -1;
  termios saved{};
  std::array<char, 64> givingBack{};
  std::size_t givingBackLength = 0;
  volatile sig_atomic_t taken = 0;
  bool exists = false;  // a session exists; only the program's thread reads it
};
Borrowed borrowed;

void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;  // a terminal that is gone takes nothing more
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

extern "C" void giveBackAndEnd(int signal) {
  const int savedErrno = errno;
  TerminalSession::giveBack();
  errno = savedErrno;
  // The action is the default again (SA_RESETHAND): the signal ends the process as it
  // would have, at once or as soon as this handler returns.
  raise(signal);
}

termios rawModeOf(termios settings) {
  settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                             ICRNL | IXON | IXOFF);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  settings.c_cflag |= CS8;
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  return settings;
}

}  // namespace

std::string TerminalSession::takingBytes(bool asksForKeyProtocols) {
  // The alternate screen (saving the cursor and the main screen), the cursor hidden; then,
  // on the alternate screen, whose key protocol the kitty protocol keeps apart from the
  // main screen's: the kitty protocol's flags 1 (escape codes where keys are ambiguous)
  // and 4 (the shifted key and the key's place too), and modifyOtherKeys level 2.
  std::string bytes = "\x1b[?1049h\x1b[?25l";
  if (asksForKeyProtocols) {
    bytes += "\x1b[>5u\x1b[>4;2m";
  }
  return bytes;
}

std::string TerminalSession::givingBackBytes(bool askedForKeyProtocols) {
  // CAN first: it ends any sequence that a frame cut short by a signal left open.
  std::string bytes = "\x18\x1b[0m";
  if (askedForKeyProtocols) {
    bytes += "\x1b[<u\x1b[>4m";  // the kitty flags pushed, popped; modifyOtherKeys reset
  }
  bytes += "\x1b[?25h\x1b[?1049l";
  return bytes;
}

TerminalSession::TerminalSession(int input, int output, bool asksForKeyProtocols) {
  if (borrowed.exists) {
    throw std::logic_error("a terminal session exists already");
  }
  termios saved{};
  if (tcgetattr(input, &saved) != 0) {
    throw std::runtime_error(std::string("cannot read the terminal's settings: ") +
                             std::strerror(errno));
  }
  const std::string givingBack = givingBackBytes(asksForKeyProtocols);
  borrowed.input = input;
  borrowed.output = output;
  borrowed.saved = saved;
  std::memcpy(borrowed.givingBack.data(), givingBack.data(), givingBack.size());
  borrowed.givingBackLength = givingBack.size();
  borrowed.exists = true;

  struct sigaction action {};
  action.sa_handler = giveBackAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kEndingSignals) {
    sigaction(signal, &action, nullptr);
  }

  const termios raw = rawModeOf(saved);
  if (tcsetattr(input, TCSANOW, &raw) != 0) {
    const int error = errno;
    borrowed.exists = false;
    throw std::runtime_error(std::string("cannot set the terminal's settings: ") +
                             std::strerror(error));
  }
  borrowed.taken = 1;
  const std::string taking = takingBytes(asksForKeyProtocols);
  writeAll(output, taking.data(), taking.size());
}

TerminalSession::~TerminalSession() {
  giveBack();
  borrowed.exists = false;
}

void TerminalSession::giveBack() {
  if (borrowed.taken == 0) {
    return;
  }
  borrowed.taken = 0;
  writeAll(borrowed.output, borrowed.givingBack.data(), borrowed.givingBackLength);
  tcsetattr(borrowed.input, TCSANOW, &borrowed.saved);
}

}  // namespace trebolix
