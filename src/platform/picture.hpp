// The picture of the text screen: 640 x 400 RGB pixels, three bytes per pixel, top row
// first. Each cell is the 8 x 16 glyph of its code in its foreground colour on its
// background colour; the blink bit is not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "console/text_screen.hpp"
#include "platform/font.hpp"

namespace trebolix {

inline constexpr int kCellWidth = kGlyphWidth;
inline constexpr int kCellHeight = kGlyphHeight;
inline constexpr int kPictureWidth = TextScreen::kColumns * kCellWidth;
inline constexpr int kPictureHeight = TextScreen::kRows * kCellHeight;
inline constexpr std::size_t kPictureBytes =
    static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 3;

// Draws every cell into `rgb`, which must hold kPictureBytes bytes.
void rasterize(const TextScreen::Snapshot& cells, std::span<std::uint8_t> rgb);

// The cells a picture shows, recovered from its pixels (a picture of kPictureBytes bytes,
// laid out as rasterize writes it). For each cell the decoder finds a code and colours
// whose glyph gives exactly the cell's pixels:
// - a cell of two palette colours is the glyph of those pixels, the colour of its top-left
//   pixel taken as the background when that reading works, else the other colour (a
//   background must be 0..7). When several codes share a glyph, printable ASCII wins,
//   then the lowest code.
// - a cell of one colour, which must be 0..7, reads as a blank (code 32) with that
//   colour as both foreground and background: its real foreground cannot be seen.
// The blink bit is never set. Returns nothing when some cell is no such glyph (a pixel
// off the palette, three colours, a background over 7, or a shape no glyph has).
std::optional<TextScreen::Snapshot> decodePicture(std::span<const std::uint8_t> rgb);

}  // namespace trebolix
