#include "desktop/window.hpp"

#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "desktop/frame_presenter.hpp"
#include "desktop/process_end.hpp"
#include "desktop/start_up_guard.hpp"
#include "desktop/x_display.hpp"
#include "picture/picture.hpp"
#include "render/renderer.hpp"

namespace trebolix {

namespace {

// FreeGLUT's callbacks are plain functions; the window they are about holds its object.
Window& callbackWindow() {
  return *static_cast<Window*>(glutGetWindowData());
}

void displayCallback() {
  callbackWindow().onDisplay();
}

void reshapeCallback(int width, int height) {
  callbackWindow().onReshape(width, height);
}

// The close box. FreeGLUT would otherwise call exit() from its own thread while the
// program's thread still runs, which can abort the process.
void closeCallback() {
  endProcessNow(0);
}

}  // namespace

Window::Window(const DisplayConnection& connection, const TextScreen& screen, KeyBuffer& keys)
    : startUp_(std::make_unique<StartUpGuard>(connection)),
      screen_(screen),
      keys_(keys),
      width_(kPictureWidth),
      height_(kPictureHeight) {
  // The program takes no command line, so FreeGLUT is given none to read.
  int argc = 1;
  char name[] = "trebolix";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(kPictureWidth, kPictureHeight);
  glutCreateWindow(kTitle);
  glutSetWindowData(this);

  glewExperimental = GL_TRUE;
  if (const GLenum status = glewInit(); status != GLEW_OK) {
    failWithDisplayProblem(std::string("trebolix: cannot load OpenGL: ") +
                           reinterpret_cast<const char*>(glewGetErrorString(status)));
  }
  renderer_ = std::make_unique<Renderer>();
  presenter_ = std::make_unique<FramePresenter>();
  // The GL context is current on the new window: its drawable is the window itself.
  WindowEvents::Listener& listener = *this;
  events_ = std::make_unique<WindowEvents>(connection.display(), glXGetCurrentDrawable(), listener);

  glutDisplayFunc(displayCallback);
  glutReshapeFunc(reshapeCallback);
  glutCloseFunc(closeCallback);
}

Window::~Window() = default;

void Window::runEventLoop() {
  // Until the program has drawn its first screen there is nothing to show. Its
  // full-screen request comes before that screen, so the window is mapped at the size of
  // its first mode.
  carryOut(requests_.waitForFrame());

  // FreeGLUT's display connection: the window's GL context is current on this thread.
  Display* const display = glXGetCurrentDisplay();
  std::array<pollfd, 3> watched{
      pollfd{ConnectionNumber(display), POLLIN, 0},
      pollfd{events_->descriptor(), POLLIN, 0},
      pollfd{requests_.descriptor(), POLLIN, 0},
  };
  for (;;) {
    // The program's connection first: what its events ask of FreeGLUT (a frame, a new
    // display mode) is done by the next call.
    events_->handlePending();
    glutMainLoopEvent();
    // Drawing may have read events off FreeGLUT's connection into Xlib's queue, where
    // poll() cannot see them; and requests made by drawing must reach the server before
    // we sleep.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) {
      continue;
    }
    if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
      std::perror("trebolix: poll");
      endProcessNow(1);
    }
    if ((watched[2].revents & POLLIN) != 0) {
      carryOut(requests_.take());
    }
  }
}

void Window::carryOut(ProgramRequests::Pending requests) {
  if (requests.fullScreen) {
    setDisplayMode(DisplayMode::stretched);
  }
  if (requests.frame) {
    glutPostRedisplay();
  }
}

void Window::switchToFullScreen() {
  requests_.requestFullScreen();
}

void Window::showScreenAndWaitForKey() {
  requests_.requestFrame();
  keys_.waitForKey();
}

void Window::endProcess(int exitCode) {
  endProcessNow(exitCode);
}

void Window::onDisplay() {
  // The version is read before the copy: a change made during the copy moves it again,
  // and the next frame uploads once more.
  std::optional<Renderer::Rows> changed;
  const std::uint64_t version = screen_.version();
  if (schedule_.needsUpload(version)) {
    screen_.copyCells(cells_);
    changed = renderer_->upload(cells_);
    schedule_.uploaded(version);
  }
  const bool exposed = std::exchange(exposed_, false);
  if (!presenter_->presentsRegions()) {
    if (changed || exposed || wholeFrameDue_) {
      renderer_->draw(mode_, width_, height_);
      glutSwapBuffers();
      wholeFrameDue_ = false;
    }
  } else if (wholeFrameDue_) {
    if (backBufferHoldsFrame_) {
      // The back buffer was drawn without swaps since the last size or mode, and the
      // software GL driver learns a window's new size only at a swap: swap first (it
      // shows the last frame once more).
      glutSwapBuffers();
    }
    renderer_->draw(mode_, width_, height_);
    glutSwapBuffers();
    wholeFrameDue_ = false;
    backBufferHoldsFrame_ = false;
  } else if (!backBufferHoldsFrame_ || exposed) {
    // A swap left the back buffer undefined, or part of the window lost what it showed:
    // the whole picture goes into the back buffer and is shown without a swap; from now
    // on a frame draws and shows only the rows that changed.
    renderer_->draw(mode_, width_, height_);
    presenter_->presentWhole(width_, height_);
    backBufferHoldsFrame_ = true;
  } else if (changed) {
    // The back buffer holds the last frame, at this size and in this mode: only the rows
    // that changed need drawing and showing.
    presenter_->presentRegion(renderer_->drawRows(mode_, width_, height_, *changed));
  }
  // Otherwise the window shows this frame already: a frame asked for without a change, or
  // FreeGLUT's own redraw after an exposure, which the program's connection reports too.

  // The first frame is out: start-up is over.
  startUp_.reset();
}

void Window::onReshape(int width, int height) {
  width_ = width;
  height_ = height;
  wholeFrameDue_ = true;
  glutPostRedisplay();
}

void Window::onKey(const PressedKey& press) {
  const KeyOutcome outcome = translateKey(press);
  if (outcome.stored) {
    keys_.store(*outcome.stored);
  }
  switch (outcome.command) {
    case WindowCommand::none:
      break;
    case WindowCommand::nextDisplayMode:
      setDisplayMode(nextDisplayMode(mode_));
      break;
    case WindowCommand::close:
      endProcessNow(0);
  }
}

void Window::onExposed() {
  exposed_ = true;
  glutPostRedisplay();
}

void Window::setDisplayMode(DisplayMode mode) {
  if (isFullScreen(mode) && !isFullScreen(mode_)) {
    glutFullScreen();
  } else if (!isFullScreen(mode) && isFullScreen(mode_)) {
    glutLeaveFullScreen();
    glutPositionWindow(0, 0);
    glutReshapeWindow(kPictureWidth, kPictureHeight);
  }
  const bool resized = isFullScreen(mode) != isFullScreen(mode_);
  mode_ = mode;
  wholeFrameDue_ = true;
  // Entering or leaving full screen resizes the window, and onReshape asks for the frame;
  // a change between full-screen modes keeps the size and asks for it here.
  if (!resized) {
    glutPostRedisplay();
  }
}

}  // namespace trebolix
