#include "terminal/terminal_painter.hpp"

#include <array>

#include "picture/palette.hpp"

namespace trebolix {
namespace {

// Unchanged cells between two changes of a row that are rewritten rather than skipped
// with a cursor move, which costs about as many bytes.
constexpr int kGapWorthRewriting = 8;

// The SGR colour numbers 0..7 (black, red, green, yellow, blue, magenta, cyan, white) of
// the palette's first eight colours, whose order is black, blue, green, cyan, red,
// magenta, brown, light grey.
constexpr std::array<int, 8> kSgrColourOf = {0, 4, 2, 6, 1, 5, 3, 7};

int foregroundOf(Cell cell) {
  return cell.attribute & 0x0F;
}
int backgroundOf(Cell cell) {
  return (cell.attribute >> 4) & 0x07;
}

// Two cells look the same when they show the same character on the same background, in
// the same foreground unless the character is a blank.
bool looksSame(Cell a, Cell b) {
  return a.code == b.code && backgroundOf(a) == backgroundOf(b) &&
         (showsBlank(a.code) || foregroundOf(a) == foregroundOf(b));
}

std::size_t indexOf(int row, int column) {
  return static_cast<std::size_t>((row - 1) * TextScreen::kColumns + (column - 1));
}

void moveCursor(int row, int column, std::string& out) {
  out += "\x1b[";
  out += std::to_string(row);
  if (column > 1) {
    out += ';';
    out += std::to_string(column);
  }
  out += 'H';
}

}  // namespace

std::string TerminalPainter::paint(const TextScreen::Snapshot& cells) {
  std::string out;
  if (!shownKnown_) {
    clear(out);
  }
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    int first = 0;  // the run being gathered: columns first..last, 0 for none
    int last = 0;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const std::size_t i = indexOf(row, column);
      if (shownKnown_ && looksSame(cells[i], shown_[i])) {
        continue;
      }
      if (first != 0 && column - last - 1 > kGapWorthRewriting) {
        writeRun(cells, row, first, last, out);
        first = 0;
      }
      if (first == 0) {
        first = column;
      }
      last = column;
    }
    if (first != 0) {
      writeRun(cells, row, first, last, out);
    }
  }
  shown_ = cells;
  shownKnown_ = true;
  return out;
}

std::string TerminalPainter::tooSmall(int columns) {
  std::string out;
  clear(out);
  out += kTooSmallMessage.substr(0, static_cast<std::size_t>(columns > 0 ? columns : 0));
  shownKnown_ = false;
  return out;
}

void TerminalPainter::clear(std::string& out) {
  out += "\x1b[0m\x1b[H\x1b[2J";
  foreground_.reset();
  background_.reset();
}

void TerminalPainter::writeRun(const TextScreen::Snapshot& cells, int row, int first, int last,
                               std::string& out) {
  moveCursor(row, first, out);
  for (int column = first; column <= last; ++column) {
    const Cell cell = cells[indexOf(row, column)];
    setColours(cell, out);
    out += terminalCharacter(cell.code, characters_);
  }
}

void TerminalPainter::setColours(Cell cell, std::string& out) {
  const int foreground = foregroundOf(cell);
  const int background = backgroundOf(cell);
  const bool newForeground = !showsBlank(cell.code) && foreground_ != foreground;
  const bool newBackground = background_ != background;
  if (!newForeground && !newBackground) {
    return;
  }
  out += "\x1b[";
  if (newForeground) {
    appendColour(foreground, false, out);
    foreground_ = foreground;
  }
  if (newBackground) {
    if (newForeground) {
      out += ';';
    }
    appendColour(background, true, out);
    background_ = background;
  }
  out += 'm';
}

void TerminalPainter::appendColour(int colour, bool background, std::string& out) const {
  if (colours_ == ColourMode::trueColour) {
    const Rgb rgb = kPalette[static_cast<std::size_t>(colour)];
    out += background ? "48;2;" : "38;2;";
    out +=
        std::to_string(rgb.red) + ';' + std::to_string(rgb.green) + ';' + std::to_string(rgb.blue);
    return;
  }
  const int sgr = kSgrColourOf[static_cast<std::size_t>(colour & 7)];
  const int base = background ? 40 : (colour < 8 ? 30 : 90);
  out += std::to_string(base + sgr);
}

}  // namespace trebolix
