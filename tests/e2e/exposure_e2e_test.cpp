// The window under another client's window: where it was covered it has lost what it
// showed, and once uncovered it must show its screen whole again, also when the screen
// changed while it was covered.
#include <X11/keysym.h>

#include "program_session.hpp"

namespace trebolix::e2e {
namespace {

class ExposureTest : public ProgramSession {
 protected:
  // A grey window of another client over the top left of the screen, above the
  // program's, as a dialog or a menu lies over it.
  WindowId cover() {
    constexpr int kWidth = 900;
    constexpr int kHeight = 500;
    const RgbImage grey{kWidth, kHeight, std::vector<std::uint8_t>(kWidth * kHeight * 3, 0x80)};
    return session_->showImage(grey);
  }

  // The screen does not read as the main screen: the cover shows.
  ::testing::AssertionResult covered() {
    std::string why;
    const auto cells = readFullScreen(session_->captureScreen(), &why);
    if (cells && showsMainScreen(*cells, "")) {
      return ::testing::AssertionFailure() << "the main screen shows through the cover";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ExposureTest, ACoveredPartIsShownAgainWhenUncovered) {
  MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(waitUntilAsleep());
    const WindowId over = cover();
    ASSERT_TRUE(covered());
    session_->destroyWindow(over);
    EXPECT_TRUE(waitForMainScreen("", start.draw));
  }
}

// T draws its number on row 16 while the window is covered: the frame then draws and
// shows only that row, and the rest of the covered part must still come back.
TEST_F(ExposureTest, AScreenChangedWhileCoveredIsShownWholeWhenUncovered) {
  MainScreenReading start;
  ASSERT_TRUE(waitForMainScreen("", &start));
  ASSERT_TRUE(waitUntilAsleep());
  const WindowId over = cover();
  ASSERT_TRUE(covered());
  // Typed without refocusing, which would raise the program's window over the cover.
  session_->pressKey(XK_T);
  ASSERT_TRUE(waitUntilAsleep());
  session_->destroyWindow(over);
  EXPECT_TRUE(waitForMainScreen("T", start.draw));
}

}  // namespace
}  // namespace trebolix::e2e
