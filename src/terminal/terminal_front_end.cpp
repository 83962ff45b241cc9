/*
 * Runs the wait for a key as one loop: draw if needed, return if a key is queued, otherwise sleep
 * in poll() and handle the input, resize or timeout that ended the sleep. Input bytes go through
 * the decoder into presses_, then through the key rule into the queue, which the loop checks on
 * its next turn. paintedVersion_ and tooSmallShown_ record what was last written, so a turn that
 * changes nothing writes nothing.
 */
#include "terminal/terminal_front_end.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "keys/key_rule.hpp"

namespace trebolix {

TerminalFrontEnd::TerminalFrontEnd(const TextScreen& screen, KeyBuffer& keys,
                                   const TerminalTraits& traits, int input, int output)
    : screen_(screen),
      keys_(keys),
      input_(input),
      output_(output),
      session_(input, output, traits.asksForKeyProtocols),
      decoder_(traits.input),
      painter_(traits.colours, traits.characters),
      size_(terminalSizeOf(output)) {}

void TerminalFrontEnd::showScreenAndWaitForKey() {
  for (;;) {
    showScreen();
    if (keys_.waiting() > 0) {
      return;
    }
    std::array<pollfd, 2> waits{{{input_, POLLIN, 0}, {resizeNotice_.descriptor(), POLLIN, 0}}};
    const int ready = poll(waits.data(), waits.size(), escapeWaitLeft());
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      endOnLostTerminal();
    }
    if (ready == 0) {  // nothing followed the escape in time
      decoder_.finish(presses_);
      escapeSince_.reset();
      storeKeys();
      continue;
    }
    // The painter and the version must both be reset: with the old version kept, showScreen would
    // return early and leave the resized terminal unpainted.
    if (waits[1].revents != 0 && resizeNotice_.takeChange()) {
      size_ = terminalSizeOf(output_);
      painter_.forgetShown();
      paintedVersion_.reset();
      tooSmallShown_ = false;
    }
    // Any event counts, not just POLLIN: poll() also reports a hang-up or an error here, and the
    // read then finds that the terminal has gone.
    if (waits[0].revents != 0) {
      readKeys();
    }
  }
}

// _Exit runs no destructors and need not flush stdio, so the terminal is given back and the
// streams are flushed by hand first.
void TerminalFrontEnd::endProcess(int exitCode) {
  TerminalSession::giveBack();
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

void TerminalFrontEnd::showScreen() {
  if (!size_.fitsScreen()) {
    if (!tooSmallShown_) {
      writeFrame(painter_.tooSmall(size_.columns));
      tooSmallShown_ = true;
      paintedVersion_.reset();
    }
    return;
  }
  const std::uint64_t version = screen_.version();
  // An empty paintedVersion_ equals no version, so a reset forces a frame.
  if (paintedVersion_ == version) {
    return;
  }
  screen_.copyCells(cells_);
  paintedVersion_ = version;
  writeFrame(painter_.paint(cells_));
}

void TerminalFrontEnd::readKeys() {
  std::array<char, 4096> bytes{};
  const ssize_t got = read(input_, bytes.data(), bytes.size());
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
    return;
  }
  if (got <= 0) {
    endOnLostTerminal();  // end of input, or EIO: the terminal has gone
  }
  decoder_.decode(std::string_view(bytes.data(), static_cast<std::size_t>(got)), presses_);
  if (!decoder_.waitsForMore()) {
    escapeSince_.reset();
  } else if (!escapeSince_) {
    // Set only when the wait begins, so further incomplete bytes do not extend it.
    escapeSince_ = std::chrono::steady_clock::now();
  }
  storeKeys();
}

void TerminalFrontEnd::storeKeys() {
  for (const PressedKey& press : presses_) {
    // A window command (Alt+Enter, Alt+F4) has no window here: it does nothing.
    if (const KeyOutcome outcome = translateKey(press); outcome.stored) {
      keys_.storeKey(*outcome.stored);
    }
  }
  presses_.clear();
}

int TerminalFrontEnd::escapeWaitLeft() const {
  if (!escapeSince_) {
    return -1;
  }
  const auto waited = std::chrono::steady_clock::now() - *escapeSince_;
  const auto left =
      KeyDecoder::kEscapeWait - std::chrono::duration_cast<std::chrono::milliseconds>(waited);
  // After 20 ms, 30 are left; once the time is up the result is 0, since a negative one would make
  // poll() sleep without limit.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void TerminalFrontEnd::writeFrame(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(output_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && errno == EAGAIN) {
      // Someone made the terminal non-blocking: wait until it takes more.
      pollfd writable{output_, POLLOUT, 0};
      poll(&writable, 1, -1);
      continue;
    }
    if (written <= 0) {
      endOnLostTerminal();
    }
    // A write may take only part of the frame; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TerminalFrontEnd::endOnLostTerminal() {
  endProcess(0);
}

}  // namespace trebolix
