// From a capture of the screen to the 640 x 400 picture of the text screen, and checks on
// the parts of a capture around the picture.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/text_screen.hpp"
#include "support/rgb_image.hpp"

namespace trebolix::e2e {

// Where a picture scaled by the same whole factor both ways lies, centred on a screen.
Rect centredPicture(int screenWidth, int screenHeight, int scale);

// The picture inside `region`, which must show it scaled by exactly `scale` both ways:
// every scale x scale block one colour. Otherwise nullopt, with the first offending block
// in `why`.
std::optional<RgbImage> reduceExactly(const RgbImage& capture, Rect region, int scale,
                                      std::string* why);

// The picture inside `region` read at the centre of each picture pixel's area: the right
// reading of a picture stretched to any size without smoothing.
RgbImage sampleCentres(const RgbImage& capture, Rect region);

// Whether every pixel of `region` is pure black; the first one that is not in `why`.
bool isBlack(const RgbImage& capture, Rect region, std::string* why);

// Whether every pixel of `capture` outside `picture` is pure black; the first one that is
// not in `why`.
bool isBlackAround(const RgbImage& capture, Rect picture, std::string* why);

// How many pixels of `region` have a colour outside the sixteen of the palette: smoothing
// mixes neighbouring colours, a sharp picture has none.
std::size_t offPalettePixels(const RgbImage& capture, Rect region);

// The cells of a 640 x 400 picture; nullopt with the reason when it does not decode.
std::optional<TextScreen::Snapshot> decodeCells(const RgbImage& picture, std::string* why);

}  // namespace trebolix::e2e
