// A readable picture of a text screen for tests: the characters of rows 1..25 as text,
// and the colours as two parallel grids, one character per cell:
//   foreground: hex digit 0..F
//   background: digit 0..7 (a letter a..h instead when the blink bit is set)
// Expected screens are built from the same runs of text and colours that describe a
// finished screen, and a mismatch prints each differing row expected above seen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "console/text_screen.hpp"

namespace trebolix::test {

struct ScreenPicture {
  std::array<std::string, TextScreen::kRows> text;
  std::array<std::string, TextScreen::kRows> foreground;
  std::array<std::string, TextScreen::kRows> background;

  // Row 1..25 as it reads on screen.
  [[nodiscard]] const std::string& row(int row) const { return text[static_cast<size_t>(row - 1)]; }
  [[nodiscard]] std::string dump() const;
};

ScreenPicture capture(const TextScreen& screen);

// An expected screen: every cell a blank in the given colours (as set with setColours,
// so a background of 15 shows as 7), then runs of text laid over it.
class ExpectedScreen {
 public:
  ExpectedScreen(int foreground, int background);

  // Text from (row, column) in the given colours; it must fit on the row.
  ExpectedScreen& put(int row, int column, std::string_view text, int foreground, int background);
  // Columns first..last of a row as blanks in the given colours.
  ExpectedScreen& blank(int row, int firstColumn, int lastColumn, int foreground, int background);
  // The text of a run, leaving its colours as they are.
  ExpectedScreen& putText(int row, int column, std::string_view text);

  [[nodiscard]] const ScreenPicture& picture() const { return picture_; }

 private:
  ScreenPicture picture_;
};

// Compares two pictures; on failure lists every differing row with a caret line under
// the columns that differ.
::testing::AssertionResult sameScreen(const ExpectedScreen& expected, const TextScreen& seen);
::testing::AssertionResult samePicture(const ScreenPicture& expected, const ScreenPicture& seen);

}  // namespace trebolix::test
