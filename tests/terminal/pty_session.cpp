/*
 * Runs the program on a pseudo-terminal and keeps an emulator in step with it. launch makes a
 * fresh pair of the two and records the terminal's settings; it must come before the other calls.
 * pump carries output to the emulator and the emulator's replies back, and the waits repeat it
 * until the program is idle and a check accepts the cells. After exitsWith or endsBySignal has
 * seen the end, terminalGivenBack compares the terminal with what launch recorded and searches the
 * bytes gathered in written_.
 */
#include "pty_session.hpp"

#include <cstring>

#include "harness/process_stats.hpp"

namespace trebolix::test {
namespace {

using namespace std::chrono_literals;

// Gives each launch its own directory, such as output/ScreensTest/EveryScreenOnTheLinuxConsole/1,
// so a second launch in a test does not share the first one's. Needs a running test, since
// current_test_info is null outside one.
std::filesystem::path outputDirectory(int launch) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::path("output") / test->test_suite_name() / test->name() /
         std::to_string(launch);
}

// Counts without overlap: "aa" is found twice in "aaaa". The part must not be empty, or the search
// would stay at the same place for ever.
std::size_t count(std::string_view text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++found;
  }
  return found;
}

// Compares field by field, because a memcmp of the whole structure would also compare padding
// bytes.
bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace

void PtySession::TearDown() {
  // program_ is null when the test launched nothing.
  if (program_ && !errorsChecked_) {
    EXPECT_EQ(program_->standardError(), "") << "trebolix-terminal wrote to its standard error";
  }
}

void PtySession::launch(const TerminalKind& kind) {
  // A test may pass kind_ itself, as runPredictedSession does. Assigning it to itself changes
  // nothing, and kind stays valid below.
  kind_ = kind;
  program_.reset();
  // terminalGivenBack counts requests in these bytes, so they must come from this launch alone.
  written_.clear();
  terminal_ = std::make_unique<VirtualTerminal>(kind.rows, kind.columns,
                                                kind.locale.find("UTF-8") != std::string::npos);
  // Earlier output of the shell, which the program's end must show again.
  terminal_->feed(std::string(kShownBefore) + "\r\n");
  PtyLaunch launch{TREBOLIX_TERMINAL_BINARY,
                   kind.rows,
                   kind.columns,
                   {"TERM=" + kind.term, "LANG=" + kind.locale},
                   outputDirectory(++launches_),
                   kind.controllingTerminal};
  // When it is empty no COLORTERM entry is added, rather than one with an empty value.
  if (!kind.colourTerm.empty()) {
    launch.environment.push_back("COLORTERM=" + kind.colourTerm);
  }
  program_ = std::make_unique<PtyProgram>(launch);
  before_ = program_->settingsBeforeStart();
}

void PtySession::resize(int rows, int columns) {
  // Output already written was meant for the old size, so it is shown before the change. The
  // emulator is then resized ahead of the program, so that what the program draws in answer meets
  // the new size.
  pump();
  terminal_->resize(rows, columns);
  program_->resize(rows, columns);
}

void PtySession::pump(std::chrono::milliseconds wait) {
  const std::string output = program_->readOutput(wait);
  written_ += output;
  terminal_->feed(output);
  // A real terminal answers queries through the program's input, so the emulator's replies are
  // typed back in.
  if (const std::string replies = terminal_->takeReplies(); !replies.empty()) {
    program_->type(replies);
  }
}

bool PtySession::settled() {
  pump();
  // Unread output is checked last: the program may have written between the pump and falling
  // asleep. The result is then false, and the caller has to pump again.
  return program_->unreadInput() == 0 && e2e::allThreadsAsleep(program_->pid()) &&
         program_->unreadOutput() == 0;
}

::testing::AssertionResult PtySession::waitForScreen(const ScreenCheck& check,
                                                     std::chrono::milliseconds limit) {
  ::testing::AssertionResult last = ::testing::AssertionFailure() << "the terminal never settled";
  const bool shown = e2e::pollUntil(
      [&] {
        // Ends the polling early when the program is gone. The true is no success; the status
        // check after the loop turns it into a failure.
        if (program_->status()) {
          return true;
        }
        pump(5ms);
        if (!settled()) {
          return false;
        }
        // Kept outside the loop so that a timeout can report the latest reason. If the program
        // never settles, the first message stands.
        last = check(terminal_->cells());
        return static_cast<bool>(last);
      },
      limit, 1ms);
  // Must come before shown is looked at, because an ended program also makes shown true.
  if (const auto status = program_->status()) {
    return ::testing::AssertionFailure() << "trebolix-terminal ended (" << status->describe()
                                         << ") instead of showing the screen; stderr:\n"
                                         << program_->standardError();
  }
  if (!shown) {
    return last;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::waitForMainScreen(std::string_view quickKey,
                                                         e2e::MainScreenReading* reading) {
  return waitForScreen(
      [&](const Snapshot& seen) { return e2e::showsMainScreen(seen, quickKey, reading); });
}

::testing::AssertionResult PtySession::waitForMainScreen(std::string_view quickKey,
                                                         const e2e::Draw& draw) {
  // A screen with another draw is a failure like any other, so polling goes on while the old draw
  // is still shown, and only the time limit makes it final.
  return waitForScreen([&](const Snapshot& seen) -> ::testing::AssertionResult {
    e2e::MainScreenReading reading;
    if (auto shows = e2e::showsMainScreen(seen, quickKey, &reading); !shows) {
      return shows;
    }
    if (reading.draw != draw) {
      return ::testing::AssertionFailure()
             << "the draw shown is " << reading.draw << ", not " << draw;
    }
    return ::testing::AssertionSuccess();
  });
}

::testing::AssertionResult PtySession::waitForHelpScreen() {
  return waitForScreen(e2e::showsHelpScreen);
}

::testing::AssertionResult PtySession::waitForExitScreen(std::string_view quickKey,
                                                         e2e::MainScreenReading* reading) {
  return waitForScreen(
      [&](const Snapshot& seen) { return e2e::showsExitScreen(seen, quickKey, reading); });
}

::testing::AssertionResult PtySession::exitsWith(int code) {
  const auto status = program_->waitForExit();
  // Fetches what the program wrote on its way out, which terminalGivenBack needs to see.
  pump();
  if (!status) {
    return ::testing::AssertionFailure() << "trebolix-terminal is still running";
  }
  // Both parts matter: a program killed by a signal does not pass, whatever its code holds.
  if (!status->exited || status->code != code) {
    return ::testing::AssertionFailure()
           << "trebolix-terminal ended with " << status->describe() << ", not exit code " << code;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::endsBySignal(int signal) {
  const auto status = program_->waitForExit();
  pump();
  if (!status) {
    return ::testing::AssertionFailure() << "trebolix-terminal is still running";
  }
  // A program that catches the signal and then exits by itself fails here, even with a code such
  // as 143 for SIGTERM.
  if (status->exited || status->signal != signal) {
    return ::testing::AssertionFailure()
           << "trebolix-terminal ended with " << status->describe() << ", not by signal " << signal;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PtySession::terminalGivenBack() {
  pump();
  auto failure = ::testing::AssertionFailure();
  // The result is a failure from the start, so this flag says whether anything was wrong. All
  // differences are gathered into one message.
  bool failed = false;
  if (!sameSettings(before_, program_->settings())) {
    failure << "the terminal's settings (termios) differ from those before the start\n";
    failed = true;
  }
  if (terminal_->onAlternateScreen()) {
    failure << "the terminal is still on the alternate screen\n";
    failed = true;
  }
  if (!terminal_->cursorVisible()) {
    failure << "the cursor is hidden\n";
    failed = true;
  }
  // rfind from position 0 tests only for a prefix, so the blanks that fill the row do not matter.
  if (terminal_->rowText(1).rfind(kShownBefore, 0) != 0) {
    failure << "the main screen's first row shows |" << terminal_->rowText(1) << "|, not |"
            << kShownBefore << "|\n";
    failed = true;
  }
  // What the shell writes next comes in the terminal's own colours.
  terminal_->feed("x");
  // launch ended its line with a line break, which left the cursor at row 2, column 1; the x lands
  // there once the cursor is back in its old place.
  if (!terminal_->hasDefaultColours(2, 1)) {
    failure << "text written after the end is not in the terminal's own colours\n";
    failed = true;
  }
  const bool asked = kind_.term != "linux";
  const std::size_t pushed = count(written_, "\x1b[>5u");
  const std::size_t popped = count(written_, "\x1b[<u");
  const std::size_t modified = count(written_, "\x1b[>4;2m");
  const std::size_t reset = count(written_, "\x1b[>4m");
  // All four counts must be 1, or all 0 when the terminal is "linux". Two pushes with two pops
  // fail as well, though they balance.
  if (pushed != (asked ? 1U : 0U) || popped != pushed || modified != pushed || reset != pushed) {
    failure << "the key protocols: kitty flags pushed " << pushed << " times and popped " << popped
            << ", modifyOtherKeys set " << modified << " times and reset " << reset
            << (asked ? " (asked for once)" : " (never asked for here)") << "\n";
    failed = true;
  }
  return failed ? failure : ::testing::AssertionSuccess();
}

}  // namespace trebolix::test
