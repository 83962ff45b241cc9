// The program's one output device: 80 columns by 25 rows of character cells, each with
// its own colours, plus a cursor, the current colours and the scroll region.
//
// Threads: the program's thread is the only writer. The window's thread reads the cells
// to show them; each cell is a relaxed atomic 16-bit word and every change bumps
// `version()` with release order, so the reader copies a consistent-enough picture
// without a lock (a frame may show a screen half redrawn, exactly as a real console
// would) and can skip copying when nothing changed. Everything else (cursor, colours,
// held flag, scroll region) belongs to the program's thread alone.
//
// Calls outside the documented ranges are the caller's error. They are ignored: no cell,
// cursor or colour changes, so a bad call can never write outside the screen.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace trebolix {

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;

  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kCellCount = kRows * kColumns;
  static constexpr int kDefaultScrollLast = 24;

  using Snapshot = std::array<Cell, kCellCount>;

  TextScreen();
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

  // Every cell becomes a blank in the current colours; the cursor goes to row 1, column 1.
  // The held flag is left as it is.
  void clearScreen();

  // row 1..25, column 1..80. Clears the held flag.
  void moveCursor(int row, int column);

  // foreground 0..31 (16..31 blink), background 0..15, kept modulo 8.
  void setColours(int foreground, int background);

  // Prints one item at the cursor: the fit rule, the held flag at column 80, wrapping,
  // and (with endLine) the one line feed that ends the row.
  void printText(std::string_view text, bool endLine);

  // Column 1 of the next row; below the scroll region's last row the region scrolls up
  // by one, its last row is filled with blanks in the current colours and the cursor
  // stays on that row.
  void lineFeed();

  // firstRow..lastRow within 1..25. The program uses rows 1..24 all its life and row 25
  // alone for its end prompt.
  void setScrollRegion(int firstRow, int lastRow);

  [[nodiscard]] Cell cell(int row, int column) const;
  [[nodiscard]] int cursorRow() const { return cursorRow_; }
  [[nodiscard]] int cursorColumn() const { return cursorColumn_; }
  [[nodiscard]] bool held() const { return held_; }
  [[nodiscard]] int foreground() const { return foreground_; }
  [[nodiscard]] int background() const { return background_; }
  [[nodiscard]] std::uint8_t currentAttribute() const;

  // For the window's thread: a counter that moves whenever a cell changes, and a copy of
  // every cell (row-major, row 1 first).
  [[nodiscard]] std::uint64_t version() const { return version_.load(std::memory_order_acquire); }
  void copyCells(Snapshot& out) const;

 private:
  static int indexOf(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  void storeCell(int row, int column, Cell value);
  void fillRow(int row, Cell value);
  void copyRow(int fromRow, int toRow);

  std::array<std::atomic<std::uint16_t>, kCellCount> cells_;
  std::atomic<std::uint64_t> version_{0};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  bool held_ = false;
  int scrollFirst_ = 1;
  int scrollLast_ = kDefaultScrollLast;
};

}  // namespace trebolix
