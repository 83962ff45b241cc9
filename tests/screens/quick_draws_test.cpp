#include "screens/quick_draws.hpp"

#include <gtest/gtest.h>

#include "screens/main_screen.hpp"
#include "support/expected_screens.hpp"
#include "support/fakes.hpp"

namespace trebolix {
namespace {

using test::ExpectedScreen;
using test::putQuickDrawLine;
using test::sameScreen;

TEST(QuickDrawLineTest, EveryKeyWithOneAndTwoDigitResults) {
  struct Case {
    const char* key;
    char shownAs;
    int result;
  };
  const Case cases[] = {
      {"T", 'T', 7}, {"t", 'T', 10}, {"F", 'F', 1}, {"f", 'F', 49}, {"F", 'F', 10},
      {"4", '4', 4}, {"5", '5', 5},  {"8", '8', 6}, {"8", '8', 1},
  };
  for (const Case& c : cases) {
    TextScreen screen;
    screen.setColours(1, 15);
    screen.clearScreen();
    drawQuickDrawLine(c.key, static_cast<float>(c.result), screen);
    ExpectedScreen expected(1, 7);
    putQuickDrawLine(expected, c.shownAs, c.result);
    EXPECT_TRUE(sameScreen(expected, screen)) << "key " << c.key << ", result " << c.result;
    EXPECT_EQ(screen.cursorRow(), 17);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
}

TEST(QuickDrawLineTest, AShorterLineOverALongerOneReadsAsTheNewLineAlone) {
  TextScreen screen;
  screen.setColours(1, 15);
  screen.clearScreen();
  drawQuickDrawLine("T", 10, screen);
  drawQuickDrawLine("4", 3, screen);

  ExpectedScreen expected(1, 7);
  putQuickDrawLine(expected, 'T', 10);
  putQuickDrawLine(expected, '4', 3);
  EXPECT_TRUE(sameScreen(expected, screen));
  EXPECT_EQ(screen.cell(16, 49), (Cell{' ', 0x74}));  // the T line's last blank stays red
  EXPECT_EQ(screen.cell(16, 50), (Cell{' ', 0x71}));
}

TEST(RunQuickDrawTest, DrawsOneValueIntoItsResultAndShowsIt) {
  struct Case {
    const char* key;
    float ProgramState::*result;
    float range;
  };
  const Case cases[] = {
      {"T", &ProgramState::quickDrawT, 10}, {"t", &ProgramState::quickDrawT, 10},
      {"F", &ProgramState::quickDrawF, 49}, {"f", &ProgramState::quickDrawF, 49},
      {"4", &ProgramState::quickDraw4, 4},  {"5", &ProgramState::quickDraw5, 5},
      {"8", &ProgramState::quickDraw4, 6},
  };
  test::FakeClock clock(0, 0);
  DayClock day(clock);
  for (const Case& c : cases) {
    for (const std::uint32_t start : {0x000000u, 0x123456u, 0xFFFFFFu, 0x7A0C33u}) {
      RandomSource random(day);
      random.setState(start);
      RandomSource reference(day);
      reference.setState(start);
      const float expected = reference.draw(c.range);

      ProgramState state;
      TextScreen screen;
      runQuickDraw(c.key, state, screen, random);
      EXPECT_EQ(state.*(c.result), expected) << "key " << c.key;
      EXPECT_EQ(random.state(), reference.state()) << "one value taken";

      TextScreen shown;
      drawQuickDrawLine(c.key, expected, shown);
      EXPECT_TRUE(test::samePicture(test::capture(shown), test::capture(screen)));
    }
  }
}

TEST(RunQuickDrawTest, KeysFourAndEightShareOneResult) {
  test::FakeClock clock(0, 0);
  DayClock day(clock);
  RandomSource random(day);
  ProgramState state;
  TextScreen screen;
  runQuickDraw("4", state, screen, random);
  const float afterFour = state.quickDraw4;
  runQuickDraw("8", state, screen, random);
  RandomSource reference(day);
  EXPECT_EQ(afterFour, reference.draw(4));
  EXPECT_EQ(state.quickDraw4, reference.draw(6));
}

TEST(RunQuickDrawTest, OtherKeysAreNoQuickDraws) {
  for (const char* key : {"", "6", "1", "x", "TT", "\x14", "\0\x14"}) {
    EXPECT_FALSE(isQuickDrawKey(key)) << "key " << key;
  }
  EXPECT_FALSE(isQuickDrawKey(std::string_view("\0\x14", 2)));
  for (const char* key : {"T", "t", "F", "f", "4", "5", "8"}) {
    EXPECT_TRUE(isQuickDrawKey(key)) << "key " << key;
  }
}

}  // namespace
}  // namespace trebolix
