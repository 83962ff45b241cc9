// Where the page puts the picture: inside the picture's area of the page (the space that
// the draw's text and the on-screen keys leave), in each display mode.
//
// The canvas holds the 640 x 400 picture itself and the browser scales it, so the place
// is counted in CSS pixels, and in whole ones: a canvas whose box starts or ends within a
// CSS pixel is resampled by the browser by that fraction, and every cell then shows mixed
// colours at its edges. A whole CSS pixel is whole device pixels at any density, so the
// place does not depend on it.
//
// Windowed is the picture at 640 x 400 CSS pixels, centred, or scaled down with its
// proportions kept where the area is smaller; the other modes are the desktop's.
#pragma once

#include "picture/display_mode.hpp"

namespace trebolix {

// A rectangle of whole CSS pixels, from the top-left corner of the picture's area.
struct PageBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  friend bool operator==(const PageBox&, const PageBox&) = default;
};

struct PageLayout {
  PageBox picture;
  bool smooth = false;  // scaled with smoothing rather than to the nearest pixel

  friend bool operator==(const PageLayout&, const PageLayout&) = default;
};

// The area's size in CSS pixels, as the browser measures it (perhaps fractional).
PageLayout layoutPage(DisplayMode mode, double areaWidth, double areaHeight);

}  // namespace trebolix
