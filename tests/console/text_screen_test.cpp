#include "console/text_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_picture.hpp"

namespace trebolix {
namespace {

using test::ExpectedScreen;
using test::sameScreen;

constexpr int kStartForeground = 7;
constexpr int kStartBackground = 0;

TEST(TextScreenTest, StartsBlankInLightGreyOnBlackWithTheCursorHome) {
  TextScreen screen;
  EXPECT_TRUE(sameScreen(ExpectedScreen(kStartForeground, kStartBackground), screen));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_FALSE(screen.held());
}

TEST(TextScreenTest, ColoursMakeTheAttributeWithBackgroundModuloEightAndBlink) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  };
  for (const Case c : {Case{1, 15, 0x71}, Case{15, 9, 0x1F}, Case{14, 7, 0x7E}, Case{0, 0, 0x00},
                       Case{17, 12, 0xC1}, Case{31, 8, 0x8F}}) {
    TextScreen screen;
    screen.setColours(c.foreground, c.background);
    EXPECT_EQ(screen.currentAttribute(), c.attribute) << c.foreground << "/" << c.background;
  }
}

TEST(TextScreenTest, ClearFillsEveryCellInTheCurrentColoursAndHomesTheCursor) {
  TextScreen screen;
  screen.moveCursor(10, 10);
  screen.printText("text", false);
  screen.setColours(1, 15);
  screen.clearScreen();
  EXPECT_TRUE(sameScreen(ExpectedScreen(1, 7), screen));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, LineEndOnRow24ScrollsRowsOneTo24AndLeavesRow25) {
  TextScreen screen;
  screen.moveCursor(1, 1);
  screen.printText("lost with row 1", false);
  screen.moveCursor(2, 1);
  screen.printText("moves to row 1", false);
  screen.moveCursor(25, 1);
  screen.printText("row 25 stays", false);
  screen.setColours(5, 7);
  screen.moveCursor(24, 70);
  screen.printText("ABCDEFGHIJ", true);

  ExpectedScreen expected(kStartForeground, kStartBackground);
  expected.put(1, 1, "moves to row 1", 7, 0)
      .put(23, 70, "ABCDEFGHIJ", 5, 7)
      .blank(24, 1, 80, 5, 7)
      .put(25, 1, "row 25 stays", 7, 0);
  EXPECT_TRUE(sameScreen(expected, screen));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, LineEndAboveRow24MovesToTheNextRowWithoutScrolling) {
  for (const int row : {1, 12, 23}) {
    TextScreen screen;
    screen.moveCursor(row, 5);
    screen.printText("abc", true);
    EXPECT_EQ(screen.cursorRow(), row + 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_TRUE(sameScreen(ExpectedScreen(7, 0).putText(row, 5, "abc"), screen)) << "row " << row;
  }
}

TEST(TextScreenTest, LineEndOnRow25ScrollsTheRegionAndPutsTheCursorOnRow24) {
  TextScreen screen;
  screen.moveCursor(2, 1);
  screen.printText("up", false);
  screen.moveCursor(25, 1);
  screen.printText("bottom", true);
  EXPECT_TRUE(
      sameScreen(ExpectedScreen(7, 0).putText(1, 1, "up").putText(25, 1, "bottom"), screen));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
  TextScreen screen;
  screen.moveCursor(3, 75);
  screen.printText("0123456789", false);
  EXPECT_TRUE(sameScreen(ExpectedScreen(7, 0).putText(4, 1, "0123456789"), screen));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 11);
}

TEST(TextScreenTest, AnItemLongerThanARowWrapsItsRest) {
  TextScreen screen;
  screen.moveCursor(3, 1);
  const std::string item = std::string(80, 'x') + "y";
  screen.printText(item, false);
  EXPECT_TRUE(sameScreen(
      ExpectedScreen(7, 0).putText(3, 1, std::string(80, 'x')).putText(4, 1, "y"), screen));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(TextScreenTest, AnItemEndingOnColumn80IsHeldUntilTheNextItem) {
  TextScreen screen;
  screen.moveCursor(3, 75);
  screen.printText("abcdef", false);
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 80);
  EXPECT_TRUE(screen.held());

  screen.printText("g", false);
  EXPECT_TRUE(sameScreen(ExpectedScreen(7, 0).putText(3, 75, "abcdef").putText(4, 1, "g"), screen));
  EXPECT_FALSE(screen.held());
}

TEST(TextScreenTest, MovingTheCursorOrPrintingNothingCancelsTheHold) {
  TextScreen moved;
  moved.moveCursor(3, 75);
  moved.printText("abcdef", false);
  moved.moveCursor(3, 80);
  moved.printText("Z", false);
  EXPECT_TRUE(sameScreen(ExpectedScreen(7, 0).putText(3, 75, "abcdeZ"), moved));

  TextScreen empty;
  empty.moveCursor(3, 75);
  empty.printText("abcdef", false);
  empty.printText("", false);
  EXPECT_FALSE(empty.held());
  EXPECT_EQ(empty.cursorRow(), 3);
  EXPECT_EQ(empty.cursorColumn(), 80);
}

TEST(TextScreenTest, AnItemEndingOnColumn80WithLineEndFeedsOnce) {
  TextScreen screen;
  screen.moveCursor(3, 75);
  screen.printText("abcdef", true);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_FALSE(screen.held());

  TextScreen fullRow;
  fullRow.moveCursor(24, 1);
  fullRow.printText(std::string(80, 'r'), true);
  EXPECT_TRUE(sameScreen(ExpectedScreen(7, 0).putText(23, 1, std::string(80, 'r')), fullRow));
  EXPECT_EQ(fullRow.cursorRow(), 24);
}

TEST(TextScreenTest, TheEndPromptRegionScrollsRow25Alone) {
  TextScreen screen;
  screen.moveCursor(24, 1);
  screen.printText("row 24", false);
  screen.moveCursor(25, 1);
  screen.printText("old row 25", false);
  screen.setColours(14, 7);
  screen.setScrollRegion(25, 25);
  screen.moveCursor(25, 1);
  screen.lineFeed();
  EXPECT_TRUE(
      sameScreen(ExpectedScreen(7, 0).putText(24, 1, "row 24").blank(25, 1, 80, 14, 7), screen));
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, CallsOutsideTheRangesChangeNothing) {
  TextScreen screen;
  screen.moveCursor(5, 6);
  screen.setColours(3, 4);
  for (const auto& [row, column] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-3, -3}}) {
    screen.moveCursor(row, column);
  }
  for (const auto& [foreground, background] : {std::pair{32, 0}, {-1, 0}, {0, 16}, {0, -1}}) {
    screen.setColours(foreground, background);
  }
  screen.setScrollRegion(0, 24);
  screen.setScrollRegion(20, 10);
  screen.setScrollRegion(1, 26);
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorColumn(), 6);
  EXPECT_EQ(screen.foreground(), 3);
  EXPECT_EQ(screen.background(), 4);
  EXPECT_EQ(screen.cell(0, 1), Cell{});
  EXPECT_EQ(screen.cell(1, 81), Cell{});

  // The scroll region is still rows 1..24.
  screen.moveCursor(24, 1);
  screen.lineFeed();
  EXPECT_EQ(screen.cursorRow(), 24);
}

TEST(TextScreenTest, VersionMovesOnlyWhenACellChanges) {
  TextScreen screen;
  screen.moveCursor(12, 3);
  screen.printText("prompt", false);
  const auto afterFirst = screen.version();
  screen.moveCursor(12, 3);
  screen.printText("prompt", false);
  EXPECT_EQ(screen.version(), afterFirst);
  screen.moveCursor(12, 3);
  screen.printText("Prompt", false);
  EXPECT_GT(screen.version(), afterFirst);

  TextScreen::Snapshot cells;
  screen.copyCells(cells);
  EXPECT_EQ(cells[11 * 80 + 2], (Cell{'P', 0x07}));
}

}  // namespace
}  // namespace trebolix
