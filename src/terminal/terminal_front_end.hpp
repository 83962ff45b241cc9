// The terminal front end: the text screen shown at the top left of the terminal the
// program runs in, its keys decoded into the key queue, and the terminal given back on
// every way out.
//
// One thread: the program's. The front end does its work only when the program asks it
// to show the screen and wait for a key: it writes the frame (the cells that changed, in
// one write), then sleeps in poll() on the terminal and the resize notice until bytes
// arrive, reads them, and returns once a key waits. Keys typed while the program draws
// wait in the terminal until then. Nothing wakes it but the terminal: a lone escape
// alone sets a time limit, KeyDecoder::kEscapeWait, for the bytes that may follow it.
//
// A terminal has no display modes and no window to close: full screen is a no-op, and
// Alt+Enter and Alt+F4 do nothing. A terminal that goes away (end of input, or an input
// error) ends the program at once with code 0, as closing the window does.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "console/front_end.hpp"
#include "console/key_buffer.hpp"
#include "console/text_screen.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/terminal_painter.hpp"
#include "terminal/terminal_session.hpp"
#include "terminal/terminal_size.hpp"
#include "terminal/terminal_traits.hpp"

namespace trebolix {

class TerminalFrontEnd final : public FrontEnd {
 public:
  // Takes the terminal of `input` and `output` (see TerminalSession; throws as it does).
  TerminalFrontEnd(const TextScreen& screen, KeyBuffer& keys, const TerminalTraits& traits,
                   int input, int output);

  void switchToFullScreen() override {}  // a terminal has no display modes
  void showScreenAndWaitForKey() override;
  void publishDraw(const ShownDraw& /*shown*/) override {}  // the screen shows the draw
  [[noreturn]] void endProcess(int exitCode) override;

 private:
  void showScreen();
  void readKeys();
  void storeKeys();
  [[nodiscard]] int escapeWaitLeft() const;  // for poll(): milliseconds, or -1 for none
  void writeFrame(std::string_view bytes);
  [[noreturn]] void endOnLostTerminal();

  const TextScreen& screen_;
  KeyBuffer& keys_;
  int input_;
  int output_;
  ResizeNotice resizeNotice_;  // before the session: resizes from the start are seen
  TerminalSession session_;
  KeyDecoder decoder_;
  TerminalPainter painter_;
  TerminalSize size_;
  bool tooSmallShown_ = false;                   // the message stands for the screen
  std::optional<std::uint64_t> paintedVersion_;  // the screen's version in the last frame
  TextScreen::Snapshot cells_{};
  std::vector<PressedKey> presses_;  // decoded, not yet stored
  // When the decoder began to wait for the rest of an escape.
  std::optional<std::chrono::steady_clock::time_point> escapeSince_;
};

}  // namespace trebolix
