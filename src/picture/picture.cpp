#include "picture/picture.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "picture/palette.hpp"

namespace trebolix {

namespace {

// Text row `row` into `pixels`, laid out as in the whole picture, kBytesPerPixel bytes a
// pixel: red, green and blue, then an opaque alpha when there are four.
template <std::size_t kBytesPerPixel>
void rasterizeRowAs(const TextScreen::Snapshot& cells, int row, std::uint8_t* pixels) {
  using Colour = std::array<std::uint8_t, kBytesPerPixel>;
  const auto colourOf = [](Rgb rgb) {
    Colour colour{};
    colour[0] = rgb.red;
    colour[1] = rgb.green;
    colour[2] = rgb.blue;
    if constexpr (kBytesPerPixel == 4) {
      colour[3] = 255;
    }
    return colour;
  };
  for (int column = 0; column < TextScreen::kColumns; ++column) {
    const Cell cell = cells[static_cast<std::size_t>((row - 1) * TextScreen::kColumns + column)];
    const Colour foreground = colourOf(foregroundOf(cell.attribute));
    const Colour background = colourOf(backgroundOf(cell.attribute));
    const GlyphRows lines = glyph(cell.code);
    for (int y = 0; y < kCellHeight; ++y) {
      const unsigned bits = lines[static_cast<std::size_t>(y)];
      std::uint8_t* out = pixels + (static_cast<std::size_t>(y) * kPictureWidth +
                                    static_cast<std::size_t>(column * kCellWidth)) *
                                       kBytesPerPixel;
      // A pixel at a time, as whole colours: this runs for every pixel of the picture.
      for (int x = 0; x < kCellWidth; ++x, out += kBytesPerPixel) {
        std::memcpy(out, ((bits << x) & 0x80U) != 0 ? foreground.data() : background.data(),
                    kBytesPerPixel);
      }
    }
  }
}

}  // namespace

void rasterizeRow(const TextScreen::Snapshot& cells, int row, std::span<std::uint8_t> rgb) {
  assert(rgb.size() >= kPictureRowBytes);
  assert(row >= 1 && row <= TextScreen::kRows);
  rasterizeRowAs<3>(cells, row, rgb.data());
}

void rasterizeRowRgba(const TextScreen::Snapshot& cells, int row, std::span<std::uint8_t> rgba) {
  assert(rgba.size() >= kPictureRowRgbaBytes);
  assert(row >= 1 && row <= TextScreen::kRows);
  rasterizeRowAs<4>(cells, row, rgba.data());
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
