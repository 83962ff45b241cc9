#include "screens/help_screen.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"

#include "support/expected_screens.hpp"

namespace trebolix {
namespace {

using test::key;

using namespace std::chrono_literals;

TEST(HelpScreenTest, TextAndPromptMatchTheLayoutWhenEnteredInBlueOnLightGrey) {
  TextScreen screen;
  screen.setColours(1, 7);
  drawHelpText(screen);
  drawHelpPrompt(screen);
  EXPECT_TRUE(sameScreen(test::expectedHelpScreen(), screen));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(HelpScreenTest, OnlyVOrLowerCaseVLeaves) {
  struct Case {
    std::vector<StoredKey> typed;
    std::string leftWith;
    int leftWaiting;
  };
  const Case cases[] = {
      {{key('V')}, "V", 0},
      {{key('v')}, "v", 0},
      {{key('x'), key('v')}, "v", 0},  // typed ahead: two passes
      {{key(22), StoredKey{0, 47}, key('A'), key(' '), key('\r'), key('S'), key('V')}, "V", 0},
      {{key('v'), key(' ')}, "v", 1},  // a Space after V waits for the main screen
  };
  for (const Case& c : cases) {
    TextScreen screen;
    KeyBuffer keys(0ms);
    for (const StoredKey k : c.typed) {
      keys.storeKey(k);
    }
    ProgramState state;
    state.tramos[1] = 4;
    showHelpScreen(state, screen, keys);
    EXPECT_EQ(state.lastKey, c.leftWith);
    EXPECT_EQ(keys.waiting(), c.leftWaiting);
    EXPECT_EQ(state.tramos[1], 4);
  }
}

}  // namespace
}  // namespace trebolix
