#include "web/page_layout.hpp"

#include <algorithm>
#include <cmath>

#include "picture/picture.hpp"

namespace trebolix {

namespace {

// The whole CSS pixels of an area's side, one at least: the fraction past the last whole
// pixel stays black.
int wholePixels(double cssPixels) {
  return std::max(1, static_cast<int>(std::floor(cssPixels)));
}

}  // namespace

PageLayout layoutPage(DisplayMode mode, double areaWidth, double areaHeight) {
  const int width = wholePixels(areaWidth);
  const int height = wholePixels(areaHeight);
  if (mode == DisplayMode::windowed && (kPictureWidth > width || kPictureHeight > height)) {
    mode = DisplayMode::square;  // too small an area: the largest picture that fits
  }
  // The display modes place the picture as OpenGL counts, from the bottom-left corner.
  const Viewport place = pictureViewport(mode, width, height);
  return PageLayout{
      .picture = {place.x, height - place.y - place.height, place.width, place.height},
      .smooth = isSmoothed(mode),
  };
}

}  // namespace trebolix
