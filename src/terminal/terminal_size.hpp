// The terminal's size, and the notice of its changes (SIGWINCH) as a descriptor that
// poll() can wait on together with the keys: the signal's handler writes one byte into a
// pipe whose other end is that descriptor.
#pragma once

namespace trebolix {

struct TerminalSize {
  int rows = 0;  // 0 when the terminal does not say
  int columns = 0;

  // Whether the text screen fits; a terminal that does not say its size is taken to.
  [[nodiscard]] bool fitsScreen() const;
};

// The size of the terminal on `fd`.
TerminalSize terminalSizeOf(int fd);

class ResizeNotice {
 public:
  // Installs the SIGWINCH handler. Throws std::runtime_error when the pipe cannot be made.
  // Only one may exist at a time.
  ResizeNotice();
  ~ResizeNotice();
  ResizeNotice(const ResizeNotice&) = delete;
  ResizeNotice& operator=(const ResizeNotice&) = delete;

  // Readable after a change; wait on it with poll().
  [[nodiscard]] int descriptor() const { return readEnd_; }

  // Whether the size changed since the last call; empties the pipe.
  bool takeChange();

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace trebolix
