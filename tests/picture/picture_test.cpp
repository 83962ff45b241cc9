#include "picture/picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/palette.hpp"
#include "support/picture_decoder.hpp"

namespace trebolix {
namespace {

std::size_t cellIndex(int row, int column) {
  return static_cast<std::size_t>((row - 1) * TextScreen::kColumns + (column - 1));
}

// A screen of blanks in light grey on black, as the program starts.
TextScreen::Snapshot blankScreen() {
  TextScreen::Snapshot cells;
  cells.fill(Cell{' ', 0x07});
  return cells;
}

std::vector<std::uint8_t> pictureOf(const TextScreen::Snapshot& cells) {
  std::vector<std::uint8_t> rgb(kPictureBytes, 0x5A);
  rasterize(cells, rgb);
  return rgb;
}

Rgb pixel(const std::vector<std::uint8_t>& rgb, int x, int y) {
  const auto at = (static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)) * 3;
  return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

void setPixel(std::vector<std::uint8_t>& rgb, int x, int y, Rgb colour) {
  const auto at = (static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x)) * 3;
  rgb[at] = colour.red;
  rgb[at + 1] = colour.green;
  rgb[at + 2] = colour.blue;
}

std::uint8_t attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(foreground | (background << 4));
}

TEST(PaletteTest, TheSixteenColoursAreDistinct) {
  // The picture decoder tells colours apart by value.
  for (int a = 0; a < kPaletteSize; ++a) {
    for (int b = 0; b < a; ++b) {
      EXPECT_NE(kPalette[static_cast<std::size_t>(a)], kPalette[static_cast<std::size_t>(b)])
          << a << " and " << b;
    }
  }
}

TEST(PictureTest, ALetterIsItsGlyphInItsColoursInItsCell) {
  TextScreen::Snapshot cells = blankScreen();
  cells[cellIndex(3, 5)] = Cell{'A', attribute(14, 1)};  // yellow on blue
  const auto rgb = pictureOf(cells);

  const GlyphRows rows = glyph('A');
  const int left = 4 * kCellWidth;
  const int top = 2 * kCellHeight;
  int ink = 0;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      const bool on = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      ink += on ? 1 : 0;
      EXPECT_EQ(pixel(rgb, left + x, top + y), on ? kPalette[14] : kPalette[1])
          << "pixel " << x << "," << y << " of the cell";
    }
  }
  EXPECT_GT(ink, 0);
  // The cells around it stay black: the letter spills into none of them.
  for (int y = top - 1; y <= top + kCellHeight; ++y) {
    EXPECT_EQ(pixel(rgb, left - 1, y), kPalette[0]) << "row " << y;
    EXPECT_EQ(pixel(rgb, left + kCellWidth, y), kPalette[0]) << "row " << y;
  }
}

TEST(PictureTest, TheCornerCellsReachThePictureCorners) {
  TextScreen::Snapshot cells = blankScreen();
  cells[cellIndex(1, 1)] = Cell{' ', attribute(0, 4)};
  cells[cellIndex(25, 80)] = Cell{' ', attribute(0, 2)};
  const auto rgb = pictureOf(cells);
  EXPECT_EQ(pixel(rgb, 0, 0), kPalette[4]);
  EXPECT_EQ(pixel(rgb, kCellWidth - 1, kCellHeight - 1), kPalette[4]);
  EXPECT_EQ(pixel(rgb, kCellWidth, 0), kPalette[0]);
  EXPECT_EQ(pixel(rgb, kPictureWidth - 1, kPictureHeight - 1), kPalette[2]);
  EXPECT_EQ(pixel(rgb, kPictureWidth - kCellWidth, kPictureHeight - kCellHeight), kPalette[2]);
  EXPECT_EQ(pixel(rgb, kPictureWidth - kCellWidth - 1, kPictureHeight - 1), kPalette[0]);
}

TEST(PictureTest, EveryAttributeShowsItsBackgroundOfEightAndIgnoresBlink) {
  // Blanks in all 256 attributes, one per cell: bits 4..6 choose the background, so
  // attribute 0x9E (blink, background 1) shows blue, never light blue.
  TextScreen::Snapshot cells = blankScreen();
  for (int a = 0; a < 256; ++a) {
    cells[static_cast<std::size_t>(a)] = Cell{' ', static_cast<std::uint8_t>(a)};
  }
  const auto rgb = pictureOf(cells);
  for (int a = 0; a < 256; ++a) {
    const int left = (a % TextScreen::kColumns) * kCellWidth;
    const int top = (a / TextScreen::kColumns) * kCellHeight;
    const Rgb expected = kPalette[static_cast<std::size_t>((a >> 4) & 7)];
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        ASSERT_EQ(pixel(rgb, left + x, top + y), expected) << "attribute " << a;
      }
    }
  }
}

TEST(PictureTest, ALetterWithBlinkShowsLikeTheSameLetterWithout) {
  TextScreen::Snapshot plain = blankScreen();
  TextScreen::Snapshot blinking = blankScreen();
  plain[cellIndex(10, 40)] = Cell{'Z', attribute(12, 3)};
  blinking[cellIndex(10, 40)] = Cell{'Z', static_cast<std::uint8_t>(0x80 | attribute(12, 3))};
  EXPECT_EQ(pictureOf(plain), pictureOf(blinking));
}

// The renderer sends only the rows that changed, one text row at a time: each row drawn
// alone must be exactly that row's slice of the whole picture.
TEST(PictureTest, EachRowDrawnAloneIsItsSliceOfTheWholePicture) {
  TextScreen::Snapshot cells = blankScreen();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = Cell{static_cast<std::uint8_t>(33 + i % 94), attribute(static_cast<int>(i % 16), 1)};
  }
  const auto whole = pictureOf(cells);
  std::vector<std::uint8_t> row(kPictureRowBytes, 0x5A);
  for (const int r : {1, 2, 13, 24, 25}) {
    rasterizeRow(cells, r, row);
    const auto begin = whole.begin() + static_cast<std::ptrdiff_t>((r - 1) * kPictureRowBytes);
    EXPECT_TRUE(std::equal(row.begin(), row.end(), begin)) << "row " << r;
  }
}

// A browser's canvas takes RGBA: the same colours, opaque.
TEST(PictureTest, ARowAsRgbaIsTheSameRowOpaque) {
  TextScreen::Snapshot cells = blankScreen();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i] = Cell{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i * 7 % 256)};
  }
  std::vector<std::uint8_t> rgb(kPictureRowBytes, 0x5A);
  std::vector<std::uint8_t> rgba(kPictureRowRgbaBytes, 0x5A);
  for (const int r : {1, 7, 25}) {
    rasterizeRow(cells, r, rgb);
    rasterizeRowRgba(cells, r, rgba);
    for (std::size_t pixel = 0; pixel < kPictureRowBytes / 3; ++pixel) {
      ASSERT_EQ(
          (std::vector<std::uint8_t>{rgba.begin() + static_cast<std::ptrdiff_t>(4 * pixel),
                                     rgba.begin() + static_cast<std::ptrdiff_t>(4 * pixel + 4)}),
          (std::vector<std::uint8_t>{rgb[3 * pixel], rgb[3 * pixel + 1], rgb[3 * pixel + 2], 255}))
          << "row " << r << ", pixel " << pixel;
    }
  }
}

// A front end redraws the rows that changed: a change to any cell of a row, its
// character or its colours alone, makes that row differ, and no other.
TEST(PictureTest, ARowDiffersWhereAnyOfItsCellsChanged) {
  const TextScreen::Snapshot before = blankScreen();
  struct Case {
    int row, column;
    Cell cell;
  };
  for (const Case& c : {Case{1, 1, Cell{'x', 0x07}}, Case{12, 80, Cell{' ', 0x17}},
                        Case{25, 40, Cell{' ', 0x87}}}) {
    TextScreen::Snapshot after = before;
    after[cellIndex(c.row, c.column)] = c.cell;
    for (int row = 1; row <= TextScreen::kRows; ++row) {
      EXPECT_EQ(sameRow(before, after, row), row != c.row)
          << "row " << row << " after a change at " << c.row << "," << c.column;
    }
  }
}

TEST(PictureDecoderTest, RecoversEveryAsciiCharacterInEveryColourPair) {
  // Every cell a printable character, cycling through all 94 of them and all 16 x 8
  // colour pairs. Where foreground and background are the same colour the cell is one
  // colour, which reads as a blank.
  TextScreen::Snapshot cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int pair = static_cast<int>(i % 128);
    cells[i] = Cell{static_cast<std::uint8_t>(33 + i % 94), attribute(pair % 16, pair / 16)};
  }
  const auto decoded = test::decodePicture(pictureOf(cells));
  ASSERT_TRUE(decoded.has_value());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int foreground = cells[i].attribute & 15;
    const int background = cells[i].attribute >> 4;
    const Cell expected =
        foreground == background ? Cell{' ', attribute(background, background)} : cells[i];
    ASSERT_EQ((*decoded)[i], expected)
        << "cell " << i << ": code " << int{cells[i].code} << " in " << foreground << "/"
        << background << ", read as code " << int{(*decoded)[i].code} << " in "
        << int{(*decoded)[i].attribute};
  }
}

TEST(PictureDecoderTest, BlanksReadAsSpacesInTheirBackgroundAndBlinkIsDropped) {
  TextScreen::Snapshot cells = blankScreen();
  cells[cellIndex(1, 1)] = Cell{' ', attribute(14, 1)};
  cells[cellIndex(1, 2)] = Cell{0, attribute(15, 7)};  // a control code draws nothing
  cells[cellIndex(1, 3)] = Cell{'x', static_cast<std::uint8_t>(0x80 | attribute(10, 5))};
  const auto decoded = test::decodePicture(pictureOf(cells));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ((*decoded)[cellIndex(1, 1)], (Cell{' ', attribute(1, 1)}));
  EXPECT_EQ((*decoded)[cellIndex(1, 2)], (Cell{' ', attribute(7, 7)}));
  EXPECT_EQ((*decoded)[cellIndex(1, 3)], (Cell{'x', attribute(10, 5)}));
  EXPECT_EQ((*decoded)[cellIndex(25, 80)], (Cell{' ', attribute(0, 0)}));
}

TEST(PictureDecoderTest, RejectsPicturesNoScreenCouldShow) {
  TextScreen::Snapshot cells = blankScreen();
  cells[cellIndex(5, 5)] = Cell{'M', attribute(15, 1)};
  const auto good = pictureOf(cells);
  ASSERT_TRUE(test::decodePicture(good).has_value());

  const int left = 4 * kCellWidth;
  const int top = 4 * kCellHeight;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> rgb;
  };
  std::vector<Case> cases;
  cases.push_back({"one byte short", {good.begin(), good.end() - 1}});
  cases.push_back({"a colour off the palette", good});
  setPixel(cases.back().rgb, 100, 200, Rgb{1, 2, 3});
  cases.push_back({"three colours in one cell", good});
  setPixel(cases.back().rgb, left, top, kPalette[4]);
  cases.push_back({"a cell filled with a colour no background has", good});
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      setPixel(cases.back().rgb, left + x, top + y, kPalette[9]);
    }
  }
  cases.push_back({"a shape no glyph has", good});
  setPixel(cases.back().rgb, 0, 0, kPalette[7]);  // one dot in a black cell
  for (const Case& c : cases) {
    EXPECT_FALSE(test::decodePicture(c.rgb).has_value()) << c.what;
  }
}

}  // namespace
}  // namespace trebolix
