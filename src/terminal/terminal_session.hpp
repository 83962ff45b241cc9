// The terminal borrowed for the life of the program, and given back exactly as it was on
// every way out.
//
// Taken: raw mode (no echo, no line editing, no signals from keys, so Ctrl+C reaches the
// program as code 3, and Ctrl+S and Ctrl+Q are no flow control), the alternate screen,
// the cursor hidden, and where asked the key protocols that tell more keys apart (the
// kitty keyboard protocol, xterm's modifyOtherKeys; terminals without them ignore the
// request).
//
// Given back: the terminal's own settings as they were, the colours reset, the key
// protocols as they were, the cursor shown, the main screen with what it showed. This is
// done by giveBack (the end, a lost terminal) and by the signals that end the process:
// SIGINT, SIGTERM, SIGHUP and SIGQUIT sent to it, and SIGSEGV, SIGBUS, SIGFPE, SIGILL and
// SIGABRT of a crash. The handler gives the terminal back, then lets the signal take its
// default course, so the process still ends by that signal.
//
// A signal handler can reach nothing but what the whole process shares: so what must be
// written and set on the way out is kept process-wide, by the one session that may exist.
#pragma once

#include <string>

namespace trebolix {

class TerminalSession {
 public:
  // Takes the terminal of `input` and `output`. Throws std::runtime_error when its
  // settings cannot be read or set. Only one session may exist at a time.
  TerminalSession(int input, int output, bool asksForKeyProtocols);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Gives the terminal back; later calls do nothing. Safe in a signal handler.
  static void giveBack();

  // The bytes that take the terminal and that give it back.
  static std::string takingBytes(bool asksForKeyProtocols);
  static std::string givingBackBytes(bool askedForKeyProtocols);
};

}  // namespace trebolix
