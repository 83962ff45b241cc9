// The screens of the real trebolix-terminal, read back by a terminal emulator, cell and
// colour exact against the expected screens; the numbers it draws predicted from the
// clock's window around each key.
#include <set>

#include "pty_session.hpp"
#include "support/draw_prediction.hpp"

namespace trebolix::test {
namespace {

class ScreensTest : public PtySession {
 protected:
  // Types `key` and reads the main screen it leads to; the window of wall-clock time in
  // which the program drew goes to `window`.
  void pressForMainScreen(std::string_view key, std::string_view quickKey,
                          e2e::MainScreenReading& reading, TimeWindow& window) {
    window.first = millisecondOfDayNow();
    type(key);
    ASSERT_TRUE(waitForMainScreen(quickKey, &reading));
    window.last = millisecondOfDayNow();
  }

  // Start-up, the quick draws, Space and Enter, each number on screen among those the
  // prediction allows, and once it allows only one, that one.
  void runPredictedSession() {
    DrawPrediction prediction;
    TimeWindow window{millisecondOfDayNow(), 0};
    launch(kind_);
    e2e::MainScreenReading reading;
    ASSERT_TRUE(waitForMainScreen("", &reading));
    window.last = millisecondOfDayNow();
    prediction.startUp(window, reading.draw);
    ASSERT_GE(prediction.candidates(), 1U) << "no run of the program draws " << reading.draw;
    EXPECT_TRUE(terminal_->onAlternateScreen());
    EXPECT_FALSE(terminal_->cursorVisible());

    // Ordered so that each line differs in its captions from the one before: a key that
    // does nothing cannot pass for one that drew.
    for (const char key : {'T', '4', 't', '5', 'F', '8', 'f'}) {
      SCOPED_TRACE(std::string("quick draw ") + key);
      const std::set<int> predicted = prediction.quickDrawNumbers(key);
      e2e::MainScreenReading quick;
      ASSERT_NO_FATAL_FAILURE(
          pressForMainScreen(std::string(1, key), std::string(1, key), quick, window));
      EXPECT_EQ(quick.draw, reading.draw) << "a quick draw changed the pairs";
      EXPECT_TRUE(predicted.contains(*quick.quickDraw)) << *quick.quickDraw << " is not predicted";
      prediction.quickDraw(key, *quick.quickDraw);
      ASSERT_GE(prediction.candidates(), 1U);
    }
    EXPECT_EQ(prediction.candidates(), 1U) << "seven quick draws left the run undetermined";

    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE("Space " + std::to_string(round));
      const auto tramos = prediction.nextTramos();
      ASSERT_NO_FATAL_FAILURE(pressForMainScreen(" ", "", reading, window));
      EXPECT_EQ(tramos, (std::set{reading.draw.tramos})) << "not the predicted tramos";
      prediction.fullDraw(window, reading.draw);
      ASSERT_GE(prediction.candidates(), 1U) << "no reseed in the window draws " << reading.draw;

      SCOPED_TRACE("then Enter");
      e2e::MainScreenReading after;
      ASSERT_NO_FATAL_FAILURE(pressForMainScreen("\r", "", after, window));
      EXPECT_EQ(after.draw.tramos, reading.draw.tramos) << "Enter changed the tramos";
      prediction.rangoRedraw(window, after.draw);
      ASSERT_GE(prediction.candidates(), 1U) << "no reseed in the window draws " << after.draw;
      reading = after;

      const std::set<int> predicted = prediction.quickDrawNumbers('F');
      e2e::MainScreenReading quick;
      ASSERT_NO_FATAL_FAILURE(pressForMainScreen("F", "F", quick, window));
      EXPECT_TRUE(predicted.contains(*quick.quickDraw));
      prediction.quickDraw('F', *quick.quickDraw);
    }

    SCOPED_TRACE("help and back");
    type("a");
    ASSERT_TRUE(waitForHelpScreen());
    type(" \rSt");  // the main screen's keys do nothing here
    ASSERT_TRUE(waitForHelpScreen());
    type("V");
    ASSERT_TRUE(waitForMainScreen("", reading.draw));

    SCOPED_TRACE("the end");
    type("s");
    ASSERT_TRUE(waitForExitScreen(""));
    type("x");
    EXPECT_TRUE(exitsWith(0));
    EXPECT_TRUE(terminalGivenBack());
  }
};

TEST_F(ScreensTest, EveryScreenWith24BitColoursAndUtf8) {
  runPredictedSession();
}

TEST_F(ScreensTest, EveryScreenWithSixteenColoursAndAscii) {
  kind_.colourTerm = "";
  kind_.locale = "C";
  runPredictedSession();
}

TEST_F(ScreensTest, EveryScreenOnTheLinuxConsole) {
  kind_.term = "linux";
  kind_.colourTerm = "";
  runPredictedSession();
}

// A terminal larger than the screen shows it at its top left, and nothing around it.
TEST_F(ScreensTest, ALargerTerminalShowsTheScreenAtItsTopLeft) {
  launch({.rows = 40, .columns = 132});
  ASSERT_TRUE(waitForMainScreen(""));
  for (const auto& [row, column] : {std::pair{1, 81}, {25, 132}, {26, 1}, {40, 132}}) {
    EXPECT_TRUE(terminal_->hasDefaultColours(row, column))
        << "row " << row << ", column " << column;
  }
  EXPECT_EQ(terminal_->rowText(26), std::string(132, ' '));
}

}  // namespace
}  // namespace trebolix::test
