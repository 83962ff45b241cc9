// How trebolix-terminal ends, and that the terminal is given back as it was on every way
// out: S and a key, the signals that end it at each of its screens, a crash, the
// terminal closed; and how it refuses to start without a terminal.
#include <signal.h>

#include <algorithm>

#include "harness/process.hpp"
#include "pty_session.hpp"

namespace trebolix::test {
namespace {

// The places where the program waits for a key.
enum class Where { mainScreen, helpScreen, endPrompt };

class EndTest : public PtySession {
 protected:
  void goTo(Where where) {
    ASSERT_TRUE(waitForMainScreen(""));
    if (where == Where::helpScreen) {
      type("A");
      ASSERT_TRUE(waitForHelpScreen());
    } else if (where == Where::endPrompt) {
      type("S");
      ASSERT_TRUE(waitForExitScreen(""));
    }
  }
};

constexpr std::pair<Where, const char*> kPlaces[] = {
    {Where::mainScreen, "main screen"},
    {Where::helpScreen, "help screen"},
    {Where::endPrompt, "end prompt"},
};

TEST_F(EndTest, SAndAKeyEndWithCodeZero) {
  for (const char* exitKey : {"S", "s"}) {
    SCOPED_TRACE(std::string("exit with ") + exitKey);
    launch();
    ASSERT_TRUE(waitForMainScreen(""));
    type("T");
    e2e::MainScreenReading before;
    ASSERT_TRUE(waitForMainScreen("T", &before));
    type(exitKey);
    e2e::MainScreenReading during;
    ASSERT_TRUE(waitForExitScreen("T", &during));
    EXPECT_EQ(during.draw, before.draw);
    EXPECT_EQ(during.quickDraw, before.quickDraw);
    // An arrow key is a key too: it ends the program, and its bytes are not left behind.
    type("\x1b[A");
    EXPECT_TRUE(exitsWith(0));
    EXPECT_TRUE(terminalGivenBack());
  }
}

// Ctrl+C is a key, code 3, as in the window: the program goes on.
TEST_F(EndTest, CtrlCIsAKeyNotASignal) {
  launch();
  e2e::MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  type("\x03\x1a\x1c");  // Ctrl+C, Ctrl+Z, Ctrl+backslash
  ASSERT_TRUE(waitForMainScreen("", start.draw));
  EXPECT_FALSE(program_->status().has_value());
}

// Sent by another program (kill, a system shutting down, the terminal going away): the
// program ends by that signal, the terminal given back first.
TEST_F(EndTest, EndingSignalsAtEachScreenGiveTheTerminalBack) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    for (const auto& [where, name] : kPlaces) {
      SCOPED_TRACE(std::string(strsignal(signal)) + " on the " + name);
      launch();
      ASSERT_NO_FATAL_FAILURE(goTo(where));
      program_->sendSignal(signal);
      EXPECT_TRUE(endsBySignal(signal));
      EXPECT_TRUE(terminalGivenBack());
    }
  }
}

// A crash ends the process by its signal, as it would anyway, but not before the
// terminal is given back.
TEST_F(EndTest, ACrashGivesTheTerminalBack) {
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    SCOPED_TRACE(strsignal(signal));
    launch();
    ASSERT_TRUE(waitForMainScreen(""));
    program_->sendSignal(signal);
    EXPECT_TRUE(endsBySignal(signal));
    EXPECT_TRUE(terminalGivenBack());
  }
  errorsChecked_ = true;  // a sanitizer may report the crash signal
}

// The terminal closed: with it as the controlling terminal the program gets SIGHUP; without,
// its input ends (EIO). Either way it ends at once, and does not spin or hang.
TEST_F(EndTest, TheTerminalClosedEndsTheProgram) {
  for (const auto& [where, name] : kPlaces) {
    SCOPED_TRACE(std::string("input lost on the ") + name);
    launch({.controllingTerminal = false});
    ASSERT_NO_FATAL_FAILURE(goTo(where));
    program_->closeTerminal();
    EXPECT_TRUE(exitsWith(0));
  }
  SCOPED_TRACE("the terminal closed under the program");
  launch();
  ASSERT_TRUE(waitForMainScreen(""));
  program_->closeTerminal();
  EXPECT_TRUE(endsBySignal(SIGHUP));
}

struct NoTerminal {
  const char* name;
  bool inputIsTerminal;
  bool outputIsTerminal;
  const char* term;  // nullptr: unset
};

// Without a terminal it can draw on, the program writes one line and ends with code 1,
// touching nothing.
TEST(NoTerminalTest, OneLineAndCodeOne) {
  const NoTerminal cases[] = {
      {"stdin and stdout not a terminal", false, false, "xterm"},
      {"TERM=dumb", true, true, "dumb"},
      {"TERM unset", true, true, nullptr},
  };
  int launch = 0;
  for (const NoTerminal& c : cases) {
    SCOPED_TRACE(c.name);
    const auto directory =
        std::filesystem::path("output") / "NoTerminalTest" / std::to_string(++launch);
    std::string line;
    if (!c.inputIsTerminal) {
      e2e::LaunchedProgram program(
          e2e::LaunchOptions{TREBOLIX_TERMINAL_BINARY, {}, std::nullopt, directory});
      const auto status = program.waitForExit();
      ASSERT_TRUE(status.has_value());
      EXPECT_EQ(*status, (e2e::ExitStatus{true, 1, 0})) << status->describe();
      line = program.standardError();
      EXPECT_EQ(program.standardOutput(), "");
    } else {
      PtyLaunch launch{TREBOLIX_TERMINAL_BINARY, 25, 80, {"LANG=C.UTF-8"}, directory};
      if (c.term != nullptr) {
        launch.environment.push_back(std::string("TERM=") + c.term);
      }
      PtyProgram program(launch);
      const termios before = program.settings();
      const auto status = program.waitForExit();
      ASSERT_TRUE(status.has_value());
      EXPECT_EQ(*status, (e2e::ExitStatus{true, 1, 0})) << status->describe();
      EXPECT_EQ(program.readOutput(std::chrono::milliseconds(0)), "") << "it wrote to the terminal";
      EXPECT_EQ(program.settings().c_lflag, before.c_lflag);
      line = program.standardError();
    }
    EXPECT_EQ(line.rfind("trebolix-terminal: ", 0), 0U) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  }
}

}  // namespace
}  // namespace trebolix::test
