#include "desktop/x_display.hpp"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>

#include "desktop/process_end.hpp"

namespace trebolix {
namespace {

// The connection whose hanging up tells a lost display, for the failures reported without
// one (FreeGLUT's, GLEW's).
const DisplayConnection* programConnection = nullptr;

int lostDisplay(Display* display) {
  failWith(lostDisplayLine(DisplayString(display)).c_str());
}

// Whether `window` has been destroyed: the program's connection, which watches the
// window's destruction, is told before any request of FreeGLUT's connection can fail for
// it, so once it has every event the server sent it so far, it holds the notice. Not for
// an error on that connection itself, which cannot be synced from its own error handler.
bool destroyedWindow(Display* failing, XID window) {
  if (programConnection == nullptr || failing == programConnection->display()) {
    return false;
  }
  Display* const own = programConnection->display();
  XSync(own, False);
  XEvent destroyed;
  return XCheckTypedWindowEvent(own, window, DestroyNotify, &destroyed) == True;
}

// Xlib's own handler prints several lines and calls exit(), whose handlers can end the
// process with another code than the failure's.
int protocolError(Display* display, XErrorEvent* error) {
  // Requests on their way to the window when another client destroyed it fail; the
  // process ends as the destruction has it end.
  if (destroyedWindow(display, error->resourceid)) {
    endProcessNow(0);
  }
  std::array<char, 160> text{};
  XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
  const std::string line = "trebolix: the X display refused a request of the window (" +
                           std::string(text.data()) + ", request " +
                           std::to_string(error->request_code) + "." +
                           std::to_string(error->minor_code) + ")";
  failWith(line.c_str());
}

void freeglutFailed(const char* format, va_list arguments) {
  std::array<char, 256> detail{};
  std::vsnprintf(detail.data(), detail.size(), format, arguments);
  failWithDisplayProblem("trebolix: the window system failed: " + std::string(detail.data()));
}

}  // namespace

std::string lostDisplayLine(const char* displayName) {
  return std::string("trebolix: lost the connection to the X display ") + displayName;
}

bool connectionHungUp(int descriptor, int patienceMs) {
  // Only a hang-up ends the wait: data waiting to be read says nothing either way.
  pollfd watched{descriptor, POLLRDHUP, 0};
  int ready = 0;
  do {
    ready = poll(&watched, 1, patienceMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

DisplayConnection::DisplayConnection() : display_(XOpenDisplay(nullptr)) {
  const char* name = XDisplayName(nullptr);
  if (display_ == nullptr) {
    problem_ = *name == '\0' ? "trebolix: cannot open the X display: DISPLAY is not set; the "
                               "program needs a graphical session"
                             : std::string("trebolix: cannot open the X display ") + name +
                                   "; the program needs a graphical session";
    return;
  }
  lostLine_ = lostDisplayLine(DisplayString(display_));
  programConnection = this;
  if (glXQueryExtension(display_, nullptr, nullptr) == False) {
    // Only the extension is checked here: looking for a visual would load the GL driver
    // a second time, which takes longer than the rest of start-up. A display with GLX but
    // no fitting visual fails in FreeGLUT, whose error gets a line of ours too.
    problem_ = lost() ? lostLine_ : kNoOpenGlMessage;
  }
}

DisplayConnection::~DisplayConnection() {
  if (display_ != nullptr) {
    programConnection = nullptr;
    XCloseDisplay(display_);
  }
}

int DisplayConnection::descriptor() const {
  return display_ == nullptr ? -1 : ConnectionNumber(display_);
}

bool DisplayConnection::lost() const {
  return display_ != nullptr && connectionHungUp(descriptor(), kHangUpPatienceMs);
}

void endOnDisplayFailure() {
  std::signal(SIGPIPE, SIG_IGN);
  XSetIOErrorHandler(lostDisplay);
  XSetErrorHandler(protocolError);
  glutInitErrorFunc(freeglutFailed);
}

void failWithDisplayProblem(const std::string& line) {
  if (programConnection != nullptr && programConnection->lost()) {
    failWith(programConnection->lostLine().c_str());
  }
  failWith(line.c_str());
}

}  // namespace trebolix
