// Where a program's start-up goes, read from outside: a library that the benchmark
// preloads (LD_PRELOAD) into trebolix and into the floor alike, which times the calls
// every FreeGLUT program makes on its way to its first frame and writes them to a log.
//
// Interposing is the one way to see these steps without changing the programs measured:
// the floor has no timing of its own, and trebolix is measured as it ships. It stays here,
// in the benchmark, and nothing that ships loads it.
//
// Environment: TREBOLIX_STEPS_LOG, the log to append to; TREBOLIX_STEPS_ORIGIN_NS, the
// launcher's CLOCK_MONOTONIC reading just before fork + exec, in nanoseconds. Each line
// is "step begin-ms end-ms" after that origin. Only calls made outside another timed call
// count (FreeGLUT opens its display connection inside glutInit). Clears and swaps are
// logged until the first swap of a frame drawn at the size of the screen, which is
// logged as "glXSwapBuffers/full".
#include <GL/glew.h>
// GLEW must come before any other GL header.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double originMs = 0.0;
int logDescriptor = -1;
thread_local int depth = 0;  // timed calls under way on this thread
std::atomic<bool> fullFrameShown{false};
std::atomic<bool> drawnSinceSwap{false};  // a swap without drawing shows no new frame

double nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 - originMs;
}

void logStep(const char* step, double beginMs, double endMs) {
  if (logDescriptor < 0) {
    return;
  }
  char line[128];
  const int length = std::snprintf(line, sizeof line, "%s %.3f %.3f\n", step, beginMs, endMs);
  if (length > 0) {
    // One write per line on a descriptor opened for appending: lines never interleave.
    [[maybe_unused]] const ssize_t written =
        write(logDescriptor, line, static_cast<std::size_t>(length));
  }
}

__attribute__((constructor)) void openLog() {
  const char* origin = std::getenv("TREBOLIX_STEPS_ORIGIN_NS");
  const char* path = std::getenv("TREBOLIX_STEPS_LOG");
  if (origin == nullptr || path == nullptr) {
    return;
  }
  originMs = std::strtod(origin, nullptr) / 1e6;
  logDescriptor = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const double loaded = nowMs();
  logStep("loaded", loaded, loaded);
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Calls `call`, timing it as `step` when it is the outermost timed call and `wanted`.
template <typename Call>
auto timed(const char* step, bool wanted, Call call) {
  const bool outermost = depth == 0;
  const double begin = nowMs();
  ++depth;
  struct Leave {
    const char* step;
    bool log;
    double begin;
    ~Leave() {
      --depth;
      if (log) {
        logStep(step, begin, nowMs());
      }
    }
  } leave{step, outermost && wanted, begin};
  return call();
}

}  // namespace

extern "C" {

Display* XOpenDisplay(const char* name) {
  static const auto real = next<Display* (*)(const char*)>("XOpenDisplay");
  return timed("XOpenDisplay", true, [&] { return real(name); });
}

XIM XOpenIM(Display* display, struct _XrmHashBucketRec* database, char* name, char* className) {
  static const auto real =
      next<XIM (*)(Display*, struct _XrmHashBucketRec*, char*, char*)>("XOpenIM");
  return timed("XOpenIM", true, [&] { return real(display, database, name, className); });
}

void glutInit(int* argc, char** argv) {
  static const auto real = next<void (*)(int*, char**)>("glutInit");
  timed("glutInit", true, [&] { real(argc, argv); });
}

int glutCreateWindow(const char* title) {
  static const auto real = next<int (*)(const char*)>("glutCreateWindow");
  return timed("glutCreateWindow", true, [&] { return real(title); });
}

GLenum glewInit() {
  static const auto real = next<GLenum (*)()>("glewInit");
  return timed("glewInit", true, [&] { return real(); });
}

void glClear(GLbitfield mask) {
  static const auto real = next<void (*)(GLbitfield)>("glClear");
  drawnSinceSwap.store(true);
  timed("glClear", !fullFrameShown.load(), [&] { real(mask); });
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static const auto real = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
  if (fullFrameShown.load()) {
    real(display, drawable);
    return;
  }
  // The size asked before the swap, which shows the frame drawn at it.
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depthBits = 0;
  XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depthBits);
  const bool full = drawnSinceSwap.exchange(false) &&
                    static_cast<int>(width) == DisplayWidth(display, DefaultScreen(display)) &&
                    static_cast<int>(height) == DisplayHeight(display, DefaultScreen(display));
  timed(full ? "glXSwapBuffers/full" : "glXSwapBuffers", true, [&] { real(display, drawable); });
  fullFrameShown.store(full);
}

}  // extern "C"
