// The picture of the text screen: 640 x 400 RGB pixels, three bytes per pixel, top row
// first. Each cell is the 8 x 16 glyph of its code in its foreground colour on its
// background colour; the blink bit is not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/text_screen.hpp"
#include "picture/font.hpp"

namespace trebolix {

inline constexpr int kCellWidth = kGlyphWidth;
inline constexpr int kCellHeight = kGlyphHeight;
inline constexpr int kPictureWidth = TextScreen::kColumns * kCellWidth;
inline constexpr int kPictureHeight = TextScreen::kRows * kCellHeight;
inline constexpr std::size_t kPictureBytes =
    static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 3;
// One text row of the picture: 16 lines of 640 pixels.
inline constexpr std::size_t kPictureRowBytes = kPictureBytes / TextScreen::kRows;
// The same with four bytes a pixel.
inline constexpr std::size_t kPictureRowRgbaBytes = kPictureRowBytes / 3 * 4;

// Draws every cell into `rgb`, which must hold kPictureBytes bytes.
void rasterize(const TextScreen::Snapshot& cells, std::span<std::uint8_t> rgb);

// Text row `row` (1..25) alone, into `rgb` of kPictureRowBytes bytes: the part of the
// picture that shows it, laid out as in the whole picture.
void rasterizeRow(const TextScreen::Snapshot& cells, int row, std::span<std::uint8_t> rgb);

// The same as RGBA, opaque, into `rgba` of kPictureRowRgbaBytes bytes: as a browser's
// canvas takes it.
void rasterizeRowRgba(const TextScreen::Snapshot& cells, int row, std::span<std::uint8_t> rgba);

// Whether text row `row` (1..25) holds the same cells in both: its part of the picture is
// then the same too.
bool sameRow(const TextScreen::Snapshot& a, const TextScreen::Snapshot& b, int row);

}  // namespace trebolix
