#include "console/text_screen.hpp"

namespace trebolix {
namespace {

std::uint16_t pack(Cell cell) {
  return static_cast<std::uint16_t>(cell.code | cell.attribute << 8);
}

Cell unpack(std::uint16_t word) {
  return Cell{static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
}

bool rowInRange(int row) {
  return row >= 1 && row <= TextScreen::kRows;
}
bool columnInRange(int column) {
  return column >= 1 && column <= TextScreen::kColumns;
}

}  // namespace

TextScreen::TextScreen() {
  for (auto& word : cells_) {
    word.store(pack(Cell{}), std::memory_order_relaxed);
  }
}

std::uint8_t TextScreen::currentAttribute() const {
  const int blink = foreground_ >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>((foreground_ & 15) | background_ << 4 | blink);
}

void TextScreen::storeCell(int row, int column, Cell value) {
  auto& word = cells_[static_cast<std::size_t>(indexOf(row, column))];
  const std::uint16_t packed = pack(value);
  // The key waits repaint the same rows on every pass: only a real change is news for
  // the window.
  if (word.load(std::memory_order_relaxed) != packed) {
    word.store(packed, std::memory_order_relaxed);
    version_.fetch_add(1, std::memory_order_release);
  }
}

void TextScreen::fillRow(int row, Cell value) {
  for (int column = 1; column <= kColumns; ++column) {
    storeCell(row, column, value);
  }
}

void TextScreen::copyRow(int fromRow, int toRow) {
  for (int column = 1; column <= kColumns; ++column) {
    storeCell(toRow, column, cell(fromRow, column));
  }
}

Cell TextScreen::cell(int row, int column) const {
  if (!rowInRange(row) || !columnInRange(column)) {
    return Cell{};
  }
  return unpack(
      cells_[static_cast<std::size_t>(indexOf(row, column))].load(std::memory_order_relaxed));
}

void TextScreen::copyCells(Snapshot& out) const {
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = unpack(cells_[i].load(std::memory_order_relaxed));
  }
}

void TextScreen::clearScreen() {
  const Cell blank{' ', currentAttribute()};
  for (int row = 1; row <= kRows; ++row) {
    fillRow(row, blank);
  }
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void TextScreen::moveCursor(int row, int column) {
  if (!rowInRange(row) || !columnInRange(column)) {
    return;
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  held_ = false;
}

void TextScreen::setColours(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    return;
  }
  foreground_ = foreground;
  background_ = background % 8;
}

void TextScreen::setScrollRegion(int firstRow, int lastRow) {
  if (!rowInRange(firstRow) || !rowInRange(lastRow) || firstRow > lastRow) {
    return;
  }
  scrollFirst_ = firstRow;
  scrollLast_ = lastRow;
}

void TextScreen::lineFeed() {
  cursorColumn_ = 1;
  if (cursorRow_ + 1 <= scrollLast_) {
    ++cursorRow_;
    return;
  }
  for (int row = scrollFirst_; row < scrollLast_; ++row) {
    copyRow(row + 1, row);
  }
  fillRow(scrollLast_, Cell{' ', currentAttribute()});
  cursorRow_ = scrollLast_;
}

void TextScreen::printText(std::string_view text, bool endLine) {
  const auto length = static_cast<int>(text.size());
  if (!held_ && cursorColumn_ != 1 && cursorColumn_ + length - 1 > kColumns) {
    lineFeed();
  }
  if (held_) {
    held_ = false;
    if (!text.empty()) {
      lineFeed();
    }
  }

  bool justFed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    storeCell(cursorRow_, cursorColumn_,
              Cell{static_cast<std::uint8_t>(text[i]), currentAttribute()});
    justFed = false;
    if (cursorColumn_ < kColumns) {
      ++cursorColumn_;
    } else if (i + 1 < text.size() || endLine) {
      lineFeed();
      justFed = true;
    } else {
      held_ = true;
    }
  }
  if (endLine && !justFed) {
    lineFeed();
  }
}

}  // namespace trebolix
