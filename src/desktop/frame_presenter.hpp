// How a frame that changed only in part reaches the window: where the display offers
// GLX_MESA_copy_sub_buffer, by copying from the back buffer only that part. Between two
// swaps the back buffer keeps the whole picture, so a frame in which a few rows changed
// draws and sends only those rows; on a software renderer that is most of the cost of a
// key press.
//
// Threads: the window's, with its GL context current.
#pragma once

#include "picture/display_mode.hpp"

struct _XDisplay;  // Xlib's Display, kept out of this header for its macros

namespace trebolix {

class FramePresenter {
 public:
  // For the window of the GL context current on this thread, once GLEW has loaded the
  // display's GLX extensions.
  FramePresenter();

  // Whether a part of a frame can be shown alone. When not, every frame is drawn whole
  // and swapped in.
  [[nodiscard]] bool presentsRegions() const { return presentsRegions_; }

  // Shows the whole back buffer, leaving it as it is; only when presentsRegions().
  void presentWhole(int windowWidth, int windowHeight) const;

  // Shows `region` of the back buffer, leaving it as it is; only when presentsRegions().
  void presentRegion(const Viewport& region) const;

 private:
  ::_XDisplay* display_;
  unsigned long drawable_;
  bool presentsRegions_;
};

}  // namespace trebolix
