// A GoogleTest fixture that runs the real trebolix-terminal on a pseudo-terminal, reads
// what it writes into a real terminal emulator (VirtualTerminal), types keys, and waits
// (bounded) for screens and for the end of the process.
#pragma once

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "harness/pty_program.hpp"
#include "harness/virtual_terminal.hpp"
#include "support/screen_check.hpp"

namespace trebolix::test {

using e2e::PtyLaunch;
using e2e::PtyProgram;
using e2e::VirtualTerminal;

// The terminal a launch runs in.
struct TerminalKind {
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";
  std::string colourTerm = "truecolor";  // empty: not set
  std::string locale = "C.UTF-8";        // LANG
  bool controllingTerminal = true;
};

// What the terminal shows before the program starts, on its main screen.
inline constexpr std::string_view kShownBefore = "$ trebolix-terminal";

class PtySession : public ::testing::Test {
 protected:
  using Snapshot = TextScreen::Snapshot;
  using ScreenCheck = std::function<::testing::AssertionResult(const Snapshot&)>;

  // Checks that the program wrote nothing to its standard error (a sanitizer's report
  // would be there), unless the test looks at it itself.
  void TearDown() override;

  // Starts the program afresh in a terminal of this kind.
  void launch(const TerminalKind& kind = {});

  void type(std::string_view bytes) { program_->type(bytes); }
  void resize(int rows, int columns);

  // Whether the program has dealt with everything typed and the terminal has shown all it
  // wrote: no byte unread either way, and the program asleep, waiting for the terminal.
  bool settled();

  // Reads the terminal until it has settled and `check` accepts its top left 80 x 25, for
  // up to `limit`; on timeout, fails with the last reason seen. Fails at once when the
  // program has ended.
  ::testing::AssertionResult waitForScreen(const ScreenCheck& check,
                                           std::chrono::milliseconds limit = e2e::kDefaultLimit);
  ::testing::AssertionResult waitForMainScreen(std::string_view quickKey,
                                               e2e::MainScreenReading* reading = nullptr);
  ::testing::AssertionResult waitForMainScreen(std::string_view quickKey, const e2e::Draw& draw);
  ::testing::AssertionResult waitForHelpScreen();
  ::testing::AssertionResult waitForExitScreen(std::string_view quickKey,
                                               e2e::MainScreenReading* reading = nullptr);

  // Reads the terminal until the program has ended, for up to `limit`, then checks how.
  ::testing::AssertionResult exitsWith(int code);
  ::testing::AssertionResult endsBySignal(int signal);

  // After the end: the terminal as it was before the start: its settings (termios)
  // exactly, the main screen with what it showed, the cursor shown, the colours the
  // terminal's own, and the key protocols asked for given back.
  ::testing::AssertionResult terminalGivenBack();

  // Feeds what the program wrote since the last read into the terminal.
  void pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

  TerminalKind kind_;
  std::unique_ptr<PtyProgram> program_;
  std::unique_ptr<VirtualTerminal> terminal_;
  termios before_{};
  std::string written_;  // every byte the program wrote
  bool errorsChecked_ = false;
  int launches_ = 0;
};

}  // namespace trebolix::test
