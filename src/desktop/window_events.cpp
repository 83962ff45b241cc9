#include "desktop/window_events.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "desktop/process_end.hpp"

namespace trebolix {

WindowEvents::WindowEvents(Display* display, unsigned long window, Listener& listener)
    : display_(display), window_(window), listener_(listener), keys_(display, window) {
  XSelectInput(display_, window_, StructureNotifyMask | ExposureMask | keys_.eventMask());
  XFlush(display_);
}

int WindowEvents::descriptor() const {
  return ConnectionNumber(display_);
}

void WindowEvents::handlePending() {
  // XPending reads what has come; the input method may put an event back in the queue.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    switch (event.type) {
      case KeyPress:
      case KeyRelease:
        if (const auto press = keys_.read(event)) {
          listener_.onKey(*press);
        }
        break;
      case Expose:
        listener_.onExposed();
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == window_) {
          endProcessNow(0);
        }
        break;
      case MappingNotify:
        XRefreshKeyboardMapping(&event.xmapping);
        keys_.readKeyboard();
        break;
      default:
        break;
    }
  }
}

}  // namespace trebolix
