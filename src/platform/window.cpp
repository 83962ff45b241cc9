#include "platform/window.hpp"

#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/picture.hpp"
#include "platform/renderer.hpp"

namespace trebolix {

namespace {

// FreeGLUT's callbacks are plain functions; this is how they reach the one open window.
Window* openWindow = nullptr;

void displayCallback() {
  openWindow->onDisplay();
}

void timerCallback(int /*unused*/) {
  openWindow->onTimer();
}

void reshapeCallback(int width, int height) {
  openWindow->onReshape(width, height);
}

// The close box. FreeGLUT would otherwise call exit() from its own thread while the
// program's thread still runs, which can abort the process.
void closeCallback() {
  endProcessNow(0);
}

void handleKey(KeySource source, int key, KeyDirection direction) {
  openWindow->onKey(KeyEvent{source, key, modifiersFromGlut(glutGetModifiers()), direction});
}

void keyDownCallback(unsigned char key, int /*x*/, int /*y*/) {
  handleKey(KeySource::character, key, KeyDirection::press);
}

void keyUpCallback(unsigned char key, int /*x*/, int /*y*/) {
  handleKey(KeySource::character, key, KeyDirection::release);
}

void specialDownCallback(int key, int /*x*/, int /*y*/) {
  handleKey(KeySource::special, key, KeyDirection::press);
}

void specialUpCallback(int key, int /*x*/, int /*y*/) {
  handleKey(KeySource::special, key, KeyDirection::release);
}

}  // namespace

bool canOpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return false;
  }
  XCloseDisplay(display);
  return true;
}

void endProcessNow(int exitCode) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(exitCode);
}

Window::Window(const TextScreen& screen, KeyBuffer& keys)
    : screen_(screen), keys_(keys), width_(kPictureWidth), height_(kPictureHeight) {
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

  glewExperimental = GL_TRUE;
  if (const GLenum status = glewInit(); status != GLEW_OK) {
    std::fprintf(stderr, "trebolix: cannot load OpenGL: %s\n",
                 reinterpret_cast<const char*>(glewGetErrorString(status)));
    endProcessNow(1);
  }
  renderer_ = std::make_unique<Renderer>();
  // The GL context is current on the new window, so its drawable is the window itself.
  waker_ = std::make_unique<FrameWaker>(glXGetCurrentDrawable());
  if (!waker_->connected()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    endProcessNow(1);
  }

  openWindow = this;
  glutDisplayFunc(displayCallback);
  glutReshapeFunc(reshapeCallback);
  glutCloseFunc(closeCallback);
  glutKeyboardFunc(keyDownCallback);
  glutKeyboardUpFunc(keyUpCallback);
  glutSpecialFunc(specialDownCallback);
  glutSpecialUpFunc(specialUpCallback);
  keys_.setWaitHook([this] { return onProgramWaiting(); });
}

Window::~Window() {
  openWindow = nullptr;
}

void Window::runEventLoop() {
  // Until the program has drawn its first screen there is nothing to show. Waiting for it
  // (briefly: it takes well under a millisecond) lets its full-screen request size the
  // window before the loop maps it, which saves a windowed frame or two at start-up.
  {
    std::unique_lock lock(firstWaitMutex_);
    firstWait_.wait_for(lock, kFirstScreenWait, [this] { return programWaited_; });
  }
  if (fullScreenRequested_.exchange(false, std::memory_order_acquire)) {
    setDisplayMode(DisplayMode::stretched);
  }
  glutMainLoop();
  // With GLUT_ACTION_CONTINUE_EXECUTION the loop returns only once the window is gone.
  endProcessNow(0);
}

void Window::switchToFullScreen() {
  fullScreenRequested_.store(true, std::memory_order_release);
  wakes_.windowRequestMade();
}

void Window::sleepFor(std::chrono::milliseconds duration) {
  showProgramScreen();
  std::this_thread::sleep_for(duration);
}

bool Window::onProgramWaiting() {
  if (wakes_.stillDrawing(screen_.version())) {
    return false;
  }
  showProgramScreen();
  return true;
}

void Window::showProgramScreen() {
  // Every change the program made so far is in the cells by now; the frame the wake
  // brings reads them after this version, so it shows them all.
  const std::uint64_t version = screen_.version();
  if (wakes_.wakeNeeded(version)) {
    wakes_.woken(version);
    waker_->wake();
  }
  if (!firstWaitSignalled_) {
    firstWaitSignalled_ = true;
    {
      const std::lock_guard lock(firstWaitMutex_);
      programWaited_ = true;
    }
    firstWait_.notify_one();
  }
}

void Window::exitProcess(int exitCode) {
  endProcessNow(exitCode);
}

void Window::onDisplay() {
  // The program's full-screen request comes with the wake that follows it (unless
  // runEventLoop took it already). This frame is drawn as the window is now; the new size
  // brings another through onReshape.
  if (fullScreenRequested_.exchange(false, std::memory_order_acquire)) {
    setDisplayMode(DisplayMode::stretched);
  }
  // The version is read before the copy: a change made during the copy moves it again,
  // and the next frame uploads once more.
  const std::uint64_t version = screen_.version();
  if (schedule_.needsUpload(version)) {
    screen_.copyCells(cells_);
    renderer_->upload(cells_);
    schedule_.uploaded(version);
  }
  renderer_->draw(mode_, width_, height_);
  glutSwapBuffers();
  // While frames follow each other the 8 ms timer keeps watching the screen, so a change
  // the program makes between its waits still reaches the window within a frame; one
  // tick after the last change it finds nothing new and stops, so an idle screen costs
  // no ticks.
  if (!timerArmed_) {
    timerArmed_ = true;
    glutTimerFunc(static_cast<unsigned>(kTimerPeriod.count()), timerCallback, 0);
  }
}

void Window::onTimer() {
  timerArmed_ = false;
  if (schedule_.needsUpload(screen_.version()) ||
      fullScreenRequested_.load(std::memory_order_acquire)) {
    glutPostRedisplay();
  }
}

void Window::onReshape(int width, int height) {
  width_ = width;
  height_ = height;
  glutPostRedisplay();
}

void Window::onKey(const KeyEvent& event) {
  const KeyOutcome outcome = translateKey(event);
  if (outcome.stored) {
    keys_.storeKey(*outcome.stored);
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
  // Entering or leaving full screen resizes the window, and onReshape asks for the frame;
  // a change between full-screen modes keeps the size and asks for it here.
  if (!resized) {
    glutPostRedisplay();
  }
}

}  // namespace trebolix
