#include "picture/picture.hpp"

#include <algorithm>
#include <cassert>

#include "picture/palette.hpp"

namespace trebolix {

void rasterizeRow(const TextScreen::Snapshot& cells, int row, std::span<std::uint8_t> rgb) {
  assert(rgb.size() >= kPictureRowBytes);
  assert(row >= 1 && row <= TextScreen::kRows);
  constexpr std::size_t kBytesPerPixel = 3;
  for (int column = 0; column < TextScreen::kColumns; ++column) {
    const Cell cell = cells[static_cast<std::size_t>((row - 1) * TextScreen::kColumns + column)];
    const Rgb foreground = foregroundOf(cell.attribute);
    const Rgb background = backgroundOf(cell.attribute);
    const GlyphRows lines = glyph(cell.code);
    for (int y = 0; y < kCellHeight; ++y) {
      const std::uint8_t bits = lines[static_cast<std::size_t>(y)];
      std::size_t at = (static_cast<std::size_t>(y) * kPictureWidth +
                        static_cast<std::size_t>(column * kCellWidth)) *
                       kBytesPerPixel;
      for (int x = 0; x < kCellWidth; ++x) {
        const Rgb colour = (bits & (0x80 >> x)) != 0 ? foreground : background;
        rgb[at++] = colour.red;
        rgb[at++] = colour.green;
        rgb[at++] = colour.blue;
      }
    }
  }
}

void rasterize(const TextScreen::Snapshot& cells, std::span<std::uint8_t> rgb) {
  assert(rgb.size() >= kPictureBytes);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    rasterizeRow(
        cells, row,
        rgb.subspan(static_cast<std::size_t>(row - 1) * kPictureRowBytes, kPictureRowBytes));
  }
}

bool sameRow(const TextScreen::Snapshot& a, const TextScreen::Snapshot& b, int row) {
  assert(row >= 1 && row <= TextScreen::kRows);
  const auto begin = static_cast<std::ptrdiff_t>((row - 1) * TextScreen::kColumns);
  return std::equal(a.begin() + begin, a.begin() + begin + TextScreen::kColumns, b.begin() + begin);
}

}  // namespace trebolix
