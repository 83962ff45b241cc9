// The painter's frames read back by a real terminal emulator: every cell and colour as
// the text screen holds them, whatever changed in between, in both colour modes and
// both character sets.
#include "terminal/terminal_painter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/program_state.hpp"
#include "harness/virtual_terminal.hpp"
#include "screens/help_screen.hpp"
#include "screens/main_screen.hpp"

namespace trebolix {
namespace {

using e2e::VirtualTerminal;
using Snapshot = TextScreen::Snapshot;

struct Mode {
  const char* name;
  ColourMode colours;
  CharacterSet characters;
};
constexpr Mode kModes[] = {
    {"24-bit colours, UTF-8", ColourMode::trueColour, CharacterSet::utf8},
    {"16 colours, UTF-8", ColourMode::sixteen, CharacterSet::utf8},
    {"24-bit colours, ASCII", ColourMode::trueColour, CharacterSet::ascii},
    {"16 colours, ASCII", ColourMode::sixteen, CharacterSet::ascii},
};

Snapshot cellsOf(const TextScreen& screen) {
  Snapshot cells;
  screen.copyCells(cells);
  return cells;
}

// Every cell as the terminal must show it: its character as the character set writes it
// (the terminal reads a stand-in back as itself), its colours; a blank's foreground,
// which cannot be seen, is not compared.
::testing::AssertionResult shows(const VirtualTerminal& terminal, const Snapshot& cells,
                                 CharacterSet characters) {
  const Snapshot seen = terminal.cells();
  auto failure = ::testing::AssertionFailure();
  int differences = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view text = terminalCharacter(cells[i].code, characters);
    const auto expectedCode = static_cast<std::uint8_t>(
        text.size() == 1 ? text[0] : ((text[0] & 0x1F) << 6) | (text[1] & 0x3F));
    const bool blank = expectedCode == ' ';
    const std::uint8_t mask = blank ? 0xF0 : 0xFF;
    const std::uint8_t expectedAttribute = cells[i].attribute & 0x7F;  // blink is not shown
    if (seen[i].code != expectedCode || (seen[i].attribute & mask) != (expectedAttribute & mask)) {
      if (++differences <= 5) {
        failure << "row " << i / 80 + 1 << ", column " << i % 80 + 1 << ": want code "
                << int(expectedCode) << " attribute " << int(expectedAttribute) << ", see code "
                << int(seen[i].code) << " attribute " << int(seen[i].attribute) << "\n";
      }
    }
  }
  if (differences > 0) {
    return failure << differences << " cells differ";
  }
  return ::testing::AssertionSuccess();
}

// Every foreground on every background, and every code 0..255, in one screen.
void drawEveryColourAndCode(TextScreen& screen) {
  screen.setColours(7, 0);
  screen.clearScreen();
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 32; ++foreground) {
      screen.moveCursor(1 + background, 1 + foreground * 2);
      screen.setColours(foreground, background);
      screen.printText("Ab", false);
    }
  }
  screen.setColours(14, 1);
  for (int code = 0; code < 256; ++code) {
    screen.moveCursor(10 + code / 64, 1 + code % 64);
    const char c = static_cast<char>(code);
    screen.printText(std::string_view(&c, 1), false);
  }
}

TEST(TerminalPainterTest, TheTerminalShowsEveryCellAndColour) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    TerminalPainter painter(mode.colours, mode.characters);
    VirtualTerminal terminal(25, 80, mode.characters == CharacterSet::utf8);
    TextScreen screen;
    drawEveryColourAndCode(screen);
    terminal.feed(painter.paint(cellsOf(screen)));
    EXPECT_TRUE(shows(terminal, cellsOf(screen), mode.characters));

    // The screens the program draws, one after the other, each frame over the last.
    ProgramState state;
    for (int position = 1; position <= kPositions; ++position) {
      at(state.tramos, static_cast<float>(position)) = static_cast<float>(position + 3);
      at(state.rangos, static_cast<float>(position)) = static_cast<float>(position % 5 + 1);
    }
    showMainScreen(state, screen);
    terminal.feed(painter.paint(cellsOf(screen)));
    EXPECT_TRUE(shows(terminal, cellsOf(screen), mode.characters)) << "the main screen";
    drawHelpText(screen);
    terminal.feed(painter.paint(cellsOf(screen)));
    EXPECT_TRUE(shows(terminal, cellsOf(screen), mode.characters)) << "the help screen";
  }
}

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

TEST(TerminalPainterTest, OnlyTheCellsThatChangedAreWritten) {
  TerminalPainter painter(ColourMode::trueColour, CharacterSet::utf8);
  VirtualTerminal terminal(25, 80, true);
  TextScreen screen;
  drawEveryColourAndCode(screen);
  terminal.feed(painter.paint(cellsOf(screen)));
  EXPECT_EQ(painter.paint(cellsOf(screen)), "") << "nothing changed";

  struct Change {
    const char* name;
    std::vector<int> columns;  // on row 16, in colours 14/1
    std::size_t runs;          // cursor moves expected
  };
  const Change changes[] = {
      {"one cell", {40}, 1},
      {"two cells close together", {10, 15}, 1},
      {"two cells far apart", {2, 70}, 2},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    screen.setColours(14, 1);
    for (const int column : change.columns) {
      screen.moveCursor(16, column);
      screen.printText("#", false);
    }
    const std::string frame = painter.paint(cellsOf(screen));
    terminal.feed(frame);
    EXPECT_TRUE(shows(terminal, cellsOf(screen), CharacterSet::utf8));
    EXPECT_EQ(count(frame, "H"), change.runs) << "cursor moves in " << frame.substr(1);
    EXPECT_EQ(frame.find("\x1b[16;"), 0U) << "the frame starts elsewhere than row 16";
    EXPECT_EQ(frame.find("2J"), std::string::npos) << "a change cleared the terminal";
  }
}

// A blank's foreground cannot be seen: a row of blanks in many foregrounds on one
// background needs one colour change.
TEST(TerminalPainterTest, BlanksTakeNoForegroundChange) {
  TerminalPainter painter(ColourMode::sixteen, CharacterSet::utf8);
  TextScreen screen;
  screen.setColours(7, 1);
  screen.clearScreen();
  const std::string first = painter.paint(cellsOf(screen));
  EXPECT_EQ(count(first, "m"), 2U) << "the reset and one background: " << first.substr(1, 40);
  for (int column = 1; column <= 16; ++column) {
    screen.moveCursor(3, column);
    screen.setColours(column - 1, 1);
    screen.printText(" ", false);
  }
  EXPECT_EQ(painter.paint(cellsOf(screen)), "") << "blanks in other foregrounds look the same";
}

TEST(TerminalPainterTest, TheSixteenColoursAreTheStandardSgrNumbers) {
  TerminalPainter painter(ColourMode::sixteen, CharacterSet::utf8);
  TextScreen screen;
  screen.setColours(14, 9);  // yellow on light blue, shown as blue
  screen.clearScreen();
  screen.printText("x", false);
  const std::string frame = painter.paint(cellsOf(screen));
  EXPECT_NE(frame.find("\x1b[93;44mx"), std::string::npos)
      << "bright yellow on blue: " << frame.substr(1);
}

TEST(TerminalPainterTest, ATooSmallTerminalShowsTheMessageThenTheWholeScreenAgain) {
  TerminalPainter painter(ColourMode::trueColour, CharacterSet::utf8);
  TextScreen screen;
  drawEveryColourAndCode(screen);
  VirtualTerminal small(10, 20, true);
  small.feed(painter.paint(cellsOf(screen)));
  small.feed(painter.tooSmall(20));
  EXPECT_EQ(small.rowText(1), "Se necesitan 80 x 25");
  EXPECT_EQ(small.rowText(2), std::string(20, ' '));

  VirtualTerminal wide(30, 100, true);
  wide.feed(painter.tooSmall(100));
  EXPECT_EQ(wide.rowText(1).substr(0, kTooSmallMessage.size()), kTooSmallMessage);
  wide.feed(painter.paint(cellsOf(screen)));
  EXPECT_TRUE(shows(wide, cellsOf(screen), CharacterSet::utf8));
  EXPECT_TRUE(wide.hasDefaultColours(26, 1)) << "below the picture, the terminal's own";
  EXPECT_TRUE(wide.hasDefaultColours(1, 81)) << "beside the picture, the terminal's own";
}

}  // namespace
}  // namespace trebolix
