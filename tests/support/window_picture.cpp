#include "support/window_picture.hpp"

#include <algorithm>
#include <span>

#include "picture/palette.hpp"
#include "picture/picture.hpp"
#include "support/picture_decoder.hpp"

namespace trebolix::e2e {
namespace {

std::string colourText(const std::uint8_t* pixel) {
  return "(" + std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," +
         std::to_string(pixel[2]) + ")";
}

std::string at(int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

bool inside(const RgbImage& capture, Rect region) {
  return region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 &&
         region.x + region.width <= capture.width && region.y + region.height <= capture.height;
}

}  // namespace

Rect centredPicture(int screenWidth, int screenHeight, int scale) {
  const int width = kPictureWidth * scale;
  const int height = kPictureHeight * scale;
  return Rect{(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

std::optional<RgbImage> reduceExactly(const RgbImage& capture, Rect region, int scale,
                                      std::string* why) {
  if (scale < 1 || region.width != kPictureWidth * scale ||
      region.height != kPictureHeight * scale || !inside(capture, region)) {
    *why = "a region of " + std::to_string(region.width) + "x" + std::to_string(region.height) +
           " at " + at(region.x, region.y) + " is no picture at scale " + std::to_string(scale) +
           " on a " + std::to_string(capture.width) + "x" + std::to_string(capture.height) +
           " screen";
    return std::nullopt;
  }
  RgbImage picture{kPictureWidth, kPictureHeight, {}};
  picture.rgb.reserve(kPictureBytes);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const int left = region.x + x * scale;
      const int top = region.y + y * scale;
      const std::uint8_t* first = capture.pixel(left, top);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          const std::uint8_t* other = capture.pixel(left + dx, top + dy);
          if (!std::equal(first, first + 3, other)) {
            *why = "the picture is not scaled exactly " + std::to_string(scale) + "x: screen " +
                   at(left, top) + " is " + colourText(first) + " but " + at(left + dx, top + dy) +
                   " is " + colourText(other);
            return std::nullopt;
          }
        }
      }
      picture.rgb.insert(picture.rgb.end(), first, first + 3);
    }
  }
  return picture;
}

RgbImage sampleCentres(const RgbImage& capture, Rect region) {
  RgbImage picture{kPictureWidth, kPictureHeight, {}};
  picture.rgb.reserve(kPictureBytes);
  for (int y = 0; y < kPictureHeight; ++y) {
    // The centre of picture row y, in integer arithmetic: (2y + 1) / 2 * height / 400.
    const int screenY = region.y + (2 * y + 1) * region.height / (2 * kPictureHeight);
    for (int x = 0; x < kPictureWidth; ++x) {
      const int screenX = region.x + (2 * x + 1) * region.width / (2 * kPictureWidth);
      const std::uint8_t* pixel = capture.pixel(screenX, screenY);
      picture.rgb.insert(picture.rgb.end(), pixel, pixel + 3);
    }
  }
  return picture;
}

bool isBlack(const RgbImage& capture, Rect region, std::string* why) {
  for (int y = region.y; y < region.y + region.height; ++y) {
    for (int x = region.x; x < region.x + region.width; ++x) {
      const std::uint8_t* pixel = capture.pixel(x, y);
      if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
        *why = "screen " + at(x, y) + " is " + colourText(pixel) + ", not black";
        return false;
      }
    }
  }
  return true;
}

bool isBlackAround(const RgbImage& capture, Rect picture, std::string* why) {
  const int right = picture.x + picture.width;
  const int bottom = picture.y + picture.height;
  const Rect bands[] = {
      {0, 0, capture.width, picture.y},
      {0, bottom, capture.width, capture.height - bottom},
      {0, picture.y, picture.x, picture.height},
      {right, picture.y, capture.width - right, picture.height},
  };
  for (const Rect& band : bands) {
    if (band.width > 0 && band.height > 0 && !isBlack(capture, band, why)) {
      return false;
    }
  }
  return true;
}

std::size_t offPalettePixels(const RgbImage& capture, Rect region) {
  std::size_t count = 0;
  for (int y = region.y; y < region.y + region.height; ++y) {
    for (int x = region.x; x < region.x + region.width; ++x) {
      const std::uint8_t* pixel = capture.pixel(x, y);
      const Rgb colour{pixel[0], pixel[1], pixel[2]};
      if (std::find(kPalette.begin(), kPalette.end(), colour) == kPalette.end()) {
        ++count;
      }
    }
  }
  return count;
}

std::optional<TextScreen::Snapshot> decodeCells(const RgbImage& picture, std::string* why) {
  if (picture.rgb.size() != kPictureBytes) {
    *why = "a picture of " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
           " is not the text screen's 640x400";
    return std::nullopt;
  }
  auto cells = test::decodePicture(std::span<const std::uint8_t>(picture.rgb));
  if (!cells) {
    *why =
        "the picture does not decode into cells (a pixel off the palette or a shape no "
        "glyph has)";
  }
  return cells;
}

}  // namespace trebolix::e2e
