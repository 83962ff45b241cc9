// A terminal smaller than the screen shows one line asking for a larger window; the
// program goes on behind it, and the screen comes back whole when the terminal grows.
#include "pty_session.hpp"
#include "terminal/terminal_painter.hpp"

namespace trebolix::test {
namespace {

using SizeTest = PtySession;

::testing::AssertionResult showsOnlyTheMessage(const VirtualTerminal& terminal) {
  const std::string message = std::string(kTooSmallMessage).substr(0, terminal.columns());
  std::string padded = message + std::string(terminal.columns() - message.size(), ' ');
  if (terminal.rowText(1) != padded) {
    return ::testing::AssertionFailure() << "row 1 shows |" << terminal.rowText(1) << "|";
  }
  for (int row = 2; row <= terminal.rows(); ++row) {
    if (terminal.rowText(row) != std::string(terminal.columns(), ' ')) {
      return ::testing::AssertionFailure()
             << "row " << row << " shows |" << terminal.rowText(row) << "|";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(SizeTest, TheMessageStandsForTheScreenUntilTheTerminalGrows) {
  launch({.rows = 10, .columns = 20});
  ASSERT_TRUE(waitForScreen([&](const Snapshot&) { return showsOnlyTheMessage(*terminal_); }));
  EXPECT_EQ(terminal_->rowText(1), "Se necesitan 80 x 25");

  resize(25, 80);
  e2e::MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));

  // Keys typed while the message shows act as ever.
  resize(24, 80);
  ASSERT_TRUE(waitForScreen([&](const Snapshot&) { return showsOnlyTheMessage(*terminal_); }));
  type("T");
  ASSERT_TRUE(waitForScreen([&](const Snapshot&) { return showsOnlyTheMessage(*terminal_); }));
  resize(25, 80);
  e2e::MainScreenReading after;
  ASSERT_TRUE(waitForMainScreen("T", &after));
  EXPECT_EQ(after.draw, start.draw);

  resize(10, 20);
  ASSERT_TRUE(waitForScreen([&](const Snapshot&) { return showsOnlyTheMessage(*terminal_); }));
  type("A");
  resize(25, 80);
  ASSERT_TRUE(waitForHelpScreen());

  type("v");
  ASSERT_TRUE(waitForMainScreen("", start.draw));
  type("S");
  ASSERT_TRUE(waitForExitScreen(""));
  type("x");
  EXPECT_TRUE(exitsWith(0));
  EXPECT_TRUE(terminalGivenBack());
}

// A terminal that grows past 80 x 25 keeps the screen at its top left.
TEST_F(SizeTest, AResizeThatStillFitsRedrawsTheScreen) {
  launch();
  e2e::MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  resize(30, 100);
  ASSERT_TRUE(waitForMainScreen("", start.draw));
  EXPECT_TRUE(terminal_->hasDefaultColours(26, 1));
  EXPECT_TRUE(terminal_->hasDefaultColours(1, 81));
}

}  // namespace
}  // namespace trebolix::test
