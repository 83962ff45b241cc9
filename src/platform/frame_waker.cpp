#include "platform/frame_waker.hpp"

#include <X11/Xlib.h>

namespace trebolix {

FrameWaker::FrameWaker(unsigned long window) : display_(XOpenDisplay(nullptr)), window_(window) {}

FrameWaker::~FrameWaker() {
  if (display_ != nullptr) {
    XCloseDisplay(display_);
  }
}

void FrameWaker::wake() {
  if (display_ == nullptr) {
    return;
  }
  XEvent event{};
  event.xexpose.type = Expose;
  event.xexpose.display = display_;
  event.xexpose.window = window_;
  event.xexpose.count = 0;  // the last of its series: FreeGLUT redraws on this one
  const std::lock_guard lock(mutex_);
  XSendEvent(display_, window_, False, ExposureMask, &event);
  XFlush(display_);
}

}  // namespace trebolix
