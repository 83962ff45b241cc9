#include "support/screen_picture.hpp"

#include <sstream>
#include <stdexcept>

namespace trebolix::test {
namespace {

char foregroundChar(int foreground) {
  return "0123456789ABCDEF"[foreground & 15];
}

char backgroundChar(int background, bool blink) {
  return static_cast<char>((blink ? 'a' : '0') + (background & 7));
}

std::string carets(const std::string& expected, const std::string& seen) {
  std::string marks(expected.size(), ' ');
  for (size_t i = 0; i < expected.size() && i < seen.size(); ++i) {
    if (expected[i] != seen[i]) {
      marks[i] = '^';
    }
  }
  return marks;
}

void checkRun(int row, int column, size_t length) {
  if (row < 1 || row > TextScreen::kRows || column < 1 ||
      column - 1 + static_cast<int>(length) > TextScreen::kColumns) {
    throw std::out_of_range("expected run outside the screen at row " + std::to_string(row) +
                            ", column " + std::to_string(column));
  }
}

}  // namespace

std::string ScreenPicture::dump() const {
  std::ostringstream out;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    const auto i = static_cast<size_t>(row - 1);
    out << (row < 10 ? " " : "") << row << " |" << text[i] << "| fg " << foreground[i] << " bg "
        << background[i] << '\n';
  }
  return out.str();
}

ScreenPicture capture(const TextScreen& screen) {
  ScreenPicture picture;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    auto& text = picture.text[static_cast<size_t>(row - 1)];
    auto& foreground = picture.foreground[static_cast<size_t>(row - 1)];
    auto& background = picture.background[static_cast<size_t>(row - 1)];
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell cell = screen.cell(row, column);
      text += static_cast<char>(cell.code);
      foreground += foregroundChar(cell.attribute & 15);
      background += backgroundChar(cell.attribute >> 4, (cell.attribute & 0x80) != 0);
    }
  }
  return picture;
}

ExpectedScreen::ExpectedScreen(int foreground, int background) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    picture_.text[static_cast<size_t>(row - 1)] = std::string(TextScreen::kColumns, ' ');
    picture_.foreground[static_cast<size_t>(row - 1)] = std::string(TextScreen::kColumns, '0');
    picture_.background[static_cast<size_t>(row - 1)] = std::string(TextScreen::kColumns, '0');
    blank(row, 1, TextScreen::kColumns, foreground, background);
  }
}

ExpectedScreen& ExpectedScreen::putText(int row, int column, std::string_view text) {
  checkRun(row, column, text.size());
  picture_.text[static_cast<size_t>(row - 1)].replace(static_cast<size_t>(column - 1), text.size(),
                                                      text);
  return *this;
}

ExpectedScreen& ExpectedScreen::put(int row, int column, std::string_view text, int foreground,
                                    int background) {
  blank(row, column, column + static_cast<int>(text.size()) - 1, foreground, background);
  return putText(row, column, text);
}

ExpectedScreen& ExpectedScreen::blank(int row, int firstColumn, int lastColumn, int foreground,
                                      int background) {
  if (lastColumn < firstColumn) {
    return *this;
  }
  const auto length = static_cast<size_t>(lastColumn - firstColumn + 1);
  checkRun(row, firstColumn, length);
  const auto i = static_cast<size_t>(row - 1);
  const auto from = static_cast<size_t>(firstColumn - 1);
  picture_.text[i].replace(from, length, length, ' ');
  picture_.foreground[i].replace(from, length, length, foregroundChar(foreground));
  picture_.background[i].replace(from, length, length,
                                 backgroundChar(background % 8, foreground >= 16));
  return *this;
}

::testing::AssertionResult samePicture(const ScreenPicture& expected, const ScreenPicture& seen) {
  std::ostringstream report;
  bool same = true;
  const auto compare = [&](const char* what, const auto& want, const auto& got, int row) {
    const auto i = static_cast<size_t>(row - 1);
    if (want[i] == got[i]) {
      return;
    }
    same = false;
    report << "row " << row << ' ' << what << ":\n  expected |" << want[i] << "|\n"
           << "  seen     |" << got[i] << "|\n"
           << "            " << carets(want[i], got[i]) << '\n';
  };
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    compare("text", expected.text, seen.text, row);
    compare("foreground", expected.foreground, seen.foreground, row);
    compare("background", expected.background, seen.background, row);
  }
  if (same) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "screens differ\n"
                                       << report.str() << "whole screen seen:\n"
                                       << seen.dump();
}

::testing::AssertionResult sameScreen(const ExpectedScreen& expected, const TextScreen& seen) {
  return samePicture(expected.picture(), capture(seen));
}

}  // namespace trebolix::test
