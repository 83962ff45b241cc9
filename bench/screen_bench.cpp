// What trebolix costs on a real X server, next to a peer and a floor measured in the same
// run on the same server:
//
//   trebolix  the program, Enter pressed for the key figures;
//   xterm     the peer: xterm running peer_screen, a static 80 x 25 screen that rewrites
//             one row on each key;
//   floor     floor_window, a FreeGLUT + GLEW window that does next to nothing;
//   floor + picture  floor_window --picture, the same drawing a 640 x 400 texture on a
//             quad as trebolix does: what drawing a picture costs with these libraries.
//
//   screen_bench [--runs N] [--presses N] [--idle SECONDS] [--log-dir DIR] [--trace on]
//                [--poll-gap-us N]
//
// It starts its own Xvfb (1280 x 800, -displayfd, so it takes a free display), then, run
// after run, starts each program alone on it and takes these figures:
//
//   start-up      from just before fork+exec to the first capture of the whole screen
//                 that shows the program's settled first screen. The screen is captured
//                 every millisecond or so; "settled" is a picture that then stays the same
//                 for one second. For trebolix and the floor the settled picture must also
//                 fill the screen (something not black outside the 640 x 400 window it
//                 opens with); for xterm it is its window with the 25 rows drawn.
//   idle CPU      utime + stime of the process and its children (/proc/PID/stat, all
//                 threads) over the idle span, as % of one core, while the first screen
//                 waits for a key and nothing else happens.
//   wake-ups      voluntary + nonvoluntary context switches of every thread of the
//                 process and its children (/proc/PID/task/*/status) over the same span,
//                 per second.
//   key-to-screen from just before XTestFakeKeyEvent (key down, then XFlush) to the end
//                 of the first capture of a region that differs from the capture taken
//                 just before the key. Captures are back-to-back XShmGetImage calls.
//                 Return is the key for all three. The regions: for trebolix, text rows
//                 5..10 across the full screen (the six results: Enter redraws the screen
//                 with six new rangos; all six coming out the same again has a chance of
//                 about 1 in 15,000, and such a press is counted as "unchanged" after 2 s
//                 and left out); for the floor, the same band (every key swaps its
//                 colour); for xterm, its whole window (row 16 shows a press count).
//                 Presses are 20..45 ms apart at random, after the screen has settled, so
//                 they fall anywhere within an 8 ms timer period.
//   peak memory   VmHWM of the process and its children (/proc/PID/status), at the end.
//
// Each figure is the median over the runs; a run's key-to-screen figures are the median
// and 95th percentile of its presses. The table goes to standard output as Markdown;
// progress goes to standard error.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kWindowWidth = 640;  // the window trebolix and the floor open with
constexpr int kWindowHeight = 400;
constexpr auto kSettleQuiet = 1000ms;  // a first screen is settled after this long unchanged
constexpr auto kStartLimit = 20s;
constexpr auto kPressLimit = 2s;  // a press that changes nothing by then is "unchanged"

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// ---- processes --------------------------------------------------------------------------

// Fields of /proc/PID/stat after the command name, which may hold spaces and parentheses.
std::vector<std::string> statFields(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const auto close = stat.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) {
    return fields;
  }
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  while (rest >> field) {
    fields.push_back(field);  // fields[0] is the state, field 3 of the whole line
  }
  return fields;
}

bool alive(pid_t pid) {
  const auto fields = statFields(pid);
  return !fields.empty() && fields[0] != "Z" && fields[0] != "X";
}

// The process and all its descendants.
std::vector<pid_t> processTree(pid_t root) {
  std::map<pid_t, pid_t> parents;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) {
      const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
      if (pid <= 0) {
        continue;
      }
      const auto fields = statFields(pid);
      if (fields.size() > 1) {
        parents[pid] = static_cast<pid_t>(std::atoi(fields[1].c_str()));
      }
    }
    closedir(proc);
  }
  std::vector<pid_t> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (const auto& [pid, parent] : parents) {
      if (parent == tree[i]) {
        tree.push_back(pid);
      }
    }
  }
  return tree;
}

// utime + stime of the whole process (every thread), in clock ticks.
long long cpuTicks(pid_t pid) {
  const auto fields = statFields(pid);
  if (fields.size() < 13) {
    return 0;
  }
  return std::atoll(fields[11].c_str()) + std::atoll(fields[12].c_str());
}

long long statusValue(const std::string& status, const std::string& key) {
  const auto at = status.find(key + ":");
  return at == std::string::npos ? 0 : std::atoll(status.c_str() + at + key.size() + 1);
}

// Context switches per thread, by thread id.
std::map<pid_t, long long> contextSwitches(pid_t pid) {
  std::map<pid_t, long long> switches;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
      if (tid <= 0) {
        continue;
      }
      const std::string status = readFile(tasks + "/" + entry->d_name + "/status");
      switches[tid] = statusValue(status, "voluntary_ctxt_switches") +
                      statusValue(status, "nonvoluntary_ctxt_switches");
    }
    closedir(dir);
  }
  return switches;
}

struct Usage {
  long long ticks = 0;
  std::map<pid_t, long long> switches;  // by thread id, over the whole tree
};

Usage usageOf(const std::vector<pid_t>& tree) {
  Usage usage;
  for (const pid_t pid : tree) {
    usage.ticks += cpuTicks(pid);
    for (const auto& [tid, count] : contextSwitches(pid)) {
      usage.switches[tid] = count;
    }
  }
  return usage;
}

// Switches between two samples; a thread born in between counts from zero.
long long switchesBetween(const Usage& before, const Usage& after) {
  long long total = 0;
  for (const auto& [tid, count] : after.switches) {
    const auto earlier = before.switches.find(tid);
    total += count - (earlier == before.switches.end() ? 0 : earlier->second);
  }
  return total;
}

double peakMebibytes(const std::vector<pid_t>& tree) {
  long long kibibytes = 0;
  for (const pid_t pid : tree) {
    kibibytes += statusValue(readFile("/proc/" + std::to_string(pid) + "/status"), "VmHWM");
  }
  return static_cast<double>(kibibytes) / 1024.0;
}

// A child started with fork + exec, output to a log file, killed with its descendants
// (by their ids) when it goes out of scope.
class Launched {
 public:
  Launched(const std::vector<std::string>& argv, const std::string& display,
           const std::string& logPath) {
    std::vector<char*> args;
    for (const auto& arg : argv) {
      args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const std::string displayVariable = "DISPLAY=" + display;
    pid_ = fork();
    if (pid_ < 0) {
      throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the benchmark
      const int in = open("/dev/null", O_RDONLY);
      const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) {
        _exit(126);
      }
      close_range(3, ~0U, 0);
      putenv(const_cast<char*>(displayVariable.c_str()));
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~Launched() { stop(); }
  Launched(const Launched&) = delete;
  Launched& operator=(const Launched&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] bool running() const { return pid_ > 0 && alive(pid_); }

  void stop() {
    if (pid_ <= 0) {
      return;
    }
    for (const pid_t pid : processTree(pid_)) {
      kill(pid, SIGKILL);
    }
    waitpid(pid_, nullptr, 0);
    // Orphaned descendants come to us (we are their subreaper): reap them too.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

// Our own Xvfb on a display it picks itself.
class XServer {
 public:
  explicit XServer(const std::string& logPath) {
    int fds[2];
    if (pipe(fds) != 0) {
      throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the benchmark
      const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int in = open("/dev/null", O_RDONLY);
      if (out < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
          dup2(fds[1], 3) < 0) {
        _exit(126);
      }
      close_range(4, ~0U, 0);
      const std::string screen =
          std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-noreset",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + 10s;
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
      pollfd ready{fds[0], POLLIN, 0};
      if (poll(&ready, 1, 100) > 0) {
        char buffer[32];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
          break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
      }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      throw std::runtime_error("Xvfb gave no display number; see " + logPath);
    }
    display_ = ":" + number.substr(0, number.find('\n'));
  }
  ~XServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  [[nodiscard]] const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// ---- the X side -------------------------------------------------------------------------

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

int lastXError = 0;
int recordXError(Display* /*display*/, XErrorEvent* error) {
  lastXError = error->error_code;
  return 0;
}

// Captures one rectangle of the root window again and again into shared memory.
class Capture {
 public:
  Capture(Display* display, int width, int height) : display_(display) {
    const int screen = DefaultScreen(display);
    image_ =
        XShmCreateImage(display, DefaultVisual(display, screen),
                        static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                        &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (image_ == nullptr) {
      throw std::runtime_error("XShmCreateImage failed");
    }
    segment_.shmid = shmget(IPC_PRIVATE, bytes(), IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
      throw std::runtime_error("shmget failed");
    }
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    XShmAttach(display, &segment_);
    XSync(display, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once both sides detach
  }
  ~Capture() {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  [[nodiscard]] std::size_t bytes() const {
    return static_cast<std::size_t>(image_->bytes_per_line) *
           static_cast<std::size_t>(image_->height);
  }
  [[nodiscard]] const char* data() const { return image_->data; }
  [[nodiscard]] int width() const { return image_->width; }
  [[nodiscard]] int height() const { return image_->height; }

  void grab(int x, int y) {
    XShmGetImage(display_, DefaultRootWindow(display_), image_, x, y, AllPlanes);
  }

  // The colour at (x, y) of the last grab, without its unused top byte.
  [[nodiscard]] std::uint32_t pixel(int x, int y) const {
    std::uint32_t value;
    std::memcpy(&value,
                image_->data + static_cast<std::ptrdiff_t>(y) * image_->bytes_per_line + x * 4,
                sizeof value);
    return value & 0xFFFFFFU;
  }

 private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
};

bool anyNonBlack(const Capture& capture, Rect area) {
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (capture.pixel(x, y) != 0) {
        return true;
      }
    }
  }
  return false;
}

// How many pixel rows of a capture hold something other than black.
int rowsNotBlack(const Capture& capture) {
  int rows = 0;
  for (int y = 0; y < capture.height(); ++y) {
    rows += anyNonBlack(capture, Rect{0, y, capture.width(), 1}) ? 1 : 0;
  }
  return rows;
}

// The viewable top-level window with this title, if there is one.
std::optional<Window> findWindow(Display* display, const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return found;
  }
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    char* name = nullptr;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable && XFetchName(display, children[i], &name) != 0) {
      if (title == name) {
        found = children[i];
      }
      XFree(name);
    }
  }
  XFree(children);
  return found;
}

Rect windowRect(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  return Rect{attributes.x, attributes.y, attributes.width, attributes.height};
}

// ---- one program ------------------------------------------------------------------------

struct Subject {
  std::string name;   // for progress and log files
  std::string label;  // for the table
  std::string role;   // in the ratio columns' headings
  std::vector<std::string> argv;
  std::string title;
  bool fillsScreen = false;       // its first screen covers the whole screen
  std::optional<Rect> keyRegion;  // where a key shows; its whole window when not set
};

struct RunFigures {
  double startupMs = NAN;
  double idleCpuPercent = NAN;
  double wakeupsPerSecond = NAN;
  double keyMedianMs = NAN;
  double keyP95Ms = NAN;
  double peakMiB = NAN;
  int unchanged = 0;
};

double percentile(std::vector<double> values, double share) {
  if (values.empty()) {
    return NAN;
  }
  std::sort(values.begin(), values.end());
  const double at = share * static_cast<double>(values.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(at));
  const auto high = static_cast<std::size_t>(std::ceil(at));
  return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

double median(const std::vector<double>& values) {
  return percentile(values, 0.5);
}

struct Settings {
  int runs = 3;
  int presses = 30;
  int idleSeconds = 10;
  std::filesystem::path logDir = "/tmp";
  bool trace = false;             // print when the screen changes during each start-up
  int pollGapMicroseconds = 250;  // a pause between the captures that watch for a key's effect
};

class Bench {
 public:
  Bench(Display* display, const std::string& displayName, const Settings& settings)
      : display_(display),
        displayName_(displayName),
        settings_(settings),
        screen_(display, kScreenWidth, kScreenHeight) {}

  RunFigures measure(const Subject& subject, int run) {
    waitForEmptyScreen();
    RunFigures figures;
    const std::string log =
        (settings_.logDir / (subject.name + "-" + std::to_string(run) + ".log")).string();
    const auto start = Clock::now();
    Launched program(subject.argv, displayName_, log);
    figures.startupMs = millisecondsBetween(start, settledFirstScreen(subject, program, start));

    const auto window = findWindow(display_, subject.title);
    if (!window) {
      throw std::runtime_error(subject.name + ": no window titled " + subject.title);
    }
    const Rect rect = windowRect(display_, *window);
    focus(*window, rect);
    settleRegion(Rect{0, 0, kScreenWidth, kScreenHeight}, screen_, 300ms);

    const auto tree = processTree(program.pid());
    const Usage before = usageOf(tree);
    const auto idleStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(settings_.idleSeconds));
    const Usage after = usageOf(tree);
    const double idleSeconds = millisecondsBetween(idleStart, Clock::now()) / 1000.0;
    figures.idleCpuPercent = 100.0 * static_cast<double>(after.ticks - before.ticks) /
                             static_cast<double>(sysconf(_SC_CLK_TCK)) / idleSeconds;
    figures.wakeupsPerSecond = static_cast<double>(switchesBetween(before, after)) / idleSeconds;

    const Rect region = subject.keyRegion.value_or(rect);
    std::vector<double> latencies;
    for (int press = 0; press < settings_.presses; ++press) {
      if (const auto latency = pressAndWatch(region)) {
        latencies.push_back(*latency);
      } else {
        ++figures.unchanged;
      }
      if (!program.running()) {
        throw std::runtime_error(subject.name + " ended during the key presses; see " + log);
      }
    }
    figures.keyMedianMs = median(latencies);
    figures.keyP95Ms = percentile(latencies, 0.95);
    figures.peakMiB = peakMebibytes(processTree(program.pid()));
    program.stop();
    return figures;
  }

 private:
  // The end of the first capture in the final run of identical captures, once that run
  // has lasted kSettleQuiet and passes the subject's test.
  Clock::time_point settledFirstScreen(const Subject& subject, const Launched& program,
                                       Clock::time_point launched) {
    std::vector<char> last;
    Clock::time_point lastChange{};
    bool acceptable = false;
    const auto deadline = Clock::now() + kStartLimit;
    while (Clock::now() < deadline) {
      screen_.grab(0, 0);
      const auto now = Clock::now();
      if (last.empty() || std::memcmp(last.data(), screen_.data(), last.size()) != 0) {
        last.assign(screen_.data(), screen_.data() + screen_.bytes());
        lastChange = now;
        if (settings_.trace) {
          std::fprintf(stderr, "\n  %s: the screen changed at %.1f ms (%d rows not black)",
                       subject.name.c_str(), millisecondsBetween(launched, now),
                       rowsNotBlack(screen_));
        }
        acceptable = subject.fillsScreen
                         ? anyNonBlack(screen_, Rect{kWindowWidth, 0, kScreenWidth - kWindowWidth,
                                                     kScreenHeight})
                         : anyNonBlack(screen_, Rect{0, 0, kScreenWidth, kScreenHeight});
      }
      if (acceptable && now - lastChange >= kSettleQuiet) {
        return lastChange;
      }
      if (!program.running()) {
        throw std::runtime_error(subject.name + " ended before its first screen");
      }
      std::this_thread::sleep_for(1ms);
    }
    throw std::runtime_error(subject.name + ": no settled first screen within 20 s");
  }

  // The pointer over the window and the keyboard focus on it, as a user's click gives.
  void focus(Window window, Rect rect) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rect.x + rect.width / 2,
                         rect.y + rect.height / 2, CurrentTime);
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
  }

  // Waits (bounded) until the region has not changed for `quiet`.
  void settleRegion(Rect region, Capture& capture, std::chrono::milliseconds quiet) {
    std::vector<char> last;
    auto lastChange = Clock::now();
    const auto deadline = lastChange + 5s;
    while (Clock::now() < deadline) {
      capture.grab(region.x, region.y);
      const auto now = Clock::now();
      if (last.empty() || std::memcmp(last.data(), capture.data(), last.size()) != 0) {
        last.assign(capture.data(), capture.data() + capture.bytes());
        lastChange = now;
      } else if (now - lastChange >= quiet) {
        return;
      }
      std::this_thread::sleep_for(2ms);
    }
  }

  // Milliseconds from Return going down to the first capture of `region` that differs;
  // nothing when it does not change within kPressLimit.
  std::optional<double> pressAndWatch(Rect region) {
    Capture capture(display_, region.width, region.height);
    std::uniform_int_distribution<int> pause(20, 45);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random_)));
    capture.grab(region.x, region.y);
    const std::vector<char> before(capture.data(), capture.data() + capture.bytes());
    const auto keycode = XKeysymToKeycode(display_, XK_Return);

    const auto sent = Clock::now();
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XFlush(display_);
    std::optional<double> latency;
    for (;;) {
      capture.grab(region.x, region.y);
      const auto now = Clock::now();
      if (std::memcmp(before.data(), capture.data(), before.size()) != 0) {
        latency = millisecondsBetween(sent, now);
        break;
      }
      if (now - sent > kPressLimit) {
        break;
      }
      if (settings_.pollGapMicroseconds > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(settings_.pollGapMicroseconds));
      }
    }
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
    XSync(display_, False);
    settleRegion(region, capture, 60ms);
    return latency;
  }

  void waitForEmptyScreen() {
    const auto deadline = Clock::now() + 5s;
    while (Clock::now() < deadline) {
      screen_.grab(0, 0);
      if (!anyNonBlack(screen_, Rect{0, 0, kScreenWidth, kScreenHeight})) {
        return;
      }
      std::this_thread::sleep_for(10ms);
    }
    throw std::runtime_error("the screen did not go black between programs");
  }

  Display* display_;
  std::string displayName_;
  Settings settings_;
  Capture screen_;
  std::mt19937 random_{20260102};
};

// ---- the table --------------------------------------------------------------------------

std::string number(double value, int decimals) {
  if (std::isnan(value)) {
    return "n/a";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string ratio(double top, double bottom) {
  if (std::isnan(top) || std::isnan(bottom)) {
    return "n/a";
  }
  if (bottom == 0.0) {
    return top == 0.0 ? "1.00" : "inf";
  }
  return number(top / bottom, 2);
}

struct Row {
  const char* label;
  double RunFigures::*field;
  int decimals;
};

constexpr std::array kRows{
    Row{"start-up to settled first screen (ms)", &RunFigures::startupMs, 0},
    Row{"idle CPU (% of one core)", &RunFigures::idleCpuPercent, 2},
    Row{"idle wake-ups (per s)", &RunFigures::wakeupsPerSecond, 1},
    Row{"key-to-screen median (ms)", &RunFigures::keyMedianMs, 2},
    Row{"key-to-screen 95th percentile (ms)", &RunFigures::keyP95Ms, 2},
    Row{"peak resident memory, VmHWM (MiB)", &RunFigures::peakMiB, 1},
};

void printTable(const std::vector<Subject>& subjects,
                const std::vector<std::vector<RunFigures>>& figures, const Settings& settings) {
  auto medianOf = [&](std::size_t subject, double RunFigures::*field) {
    std::vector<double> values;
    for (const RunFigures& run : figures[subject]) {
      values.push_back(run.*field);
    }
    return median(values);
  };
  std::printf("Medians over %d runs; %d presses of Return per program and run; %d s idle.\n\n",
              settings.runs, settings.presses, settings.idleSeconds);
  // Columns: each program's figure, then trebolix's over each other program's.
  std::printf("| figure |");
  for (const Subject& subject : subjects) {
    std::printf(" %s |", subject.label.c_str());
  }
  for (std::size_t s = 1; s < subjects.size(); ++s) {
    std::printf(" trebolix / %s |", subjects[s].role.c_str());
  }
  std::printf("\n|---|");
  for (std::size_t column = 1; column < 2 * subjects.size(); ++column) {
    std::printf("---:|");
  }
  std::printf("\n");
  for (const Row& row : kRows) {
    std::printf("| %s |", row.label);
    for (std::size_t s = 0; s < subjects.size(); ++s) {
      std::printf(" %s |", number(medianOf(s, row.field), row.decimals).c_str());
    }
    for (std::size_t s = 1; s < subjects.size(); ++s) {
      std::printf(" %s |", ratio(medianOf(0, row.field), medianOf(s, row.field)).c_str());
    }
    std::printf("\n");
  }
  std::printf(
      "\nEach run (start-up ms, idle CPU %%, wake-ups/s, key median ms, key p95 ms, "
      "MiB; unchanged presses):\n\n");
  for (std::size_t s = 0; s < subjects.size(); ++s) {
    std::printf("- %s:", subjects[s].name.c_str());
    for (const RunFigures& run : figures[s]) {
      std::printf(" [%s, %s, %s, %s, %s, %s; %d]", number(run.startupMs, 0).c_str(),
                  number(run.idleCpuPercent, 2).c_str(), number(run.wakeupsPerSecond, 1).c_str(),
                  number(run.keyMedianMs, 2).c_str(), number(run.keyP95Ms, 2).c_str(),
                  number(run.peakMiB, 1).c_str(), run.unchanged);
    }
    std::printf("\n");
  }
}

int runBench(const Settings& settings) {
  // Descendants orphaned when we kill a program (xterm's child) are reaped here.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::filesystem::create_directories(settings.logDir);
  XServer server((settings.logDir / "xvfb.log").string());
  std::fprintf(stderr, "Xvfb %dx%d on %s\n", kScreenWidth, kScreenHeight, server.display().c_str());
  Display* display = XOpenDisplay(server.display().c_str());
  if (display == nullptr) {
    throw std::runtime_error("cannot open " + server.display());
  }
  XSetErrorHandler(recordXError);
  int shmMajor = 0;
  int shmMinor = 0;
  Bool pixmaps = False;
  int testEvent = 0;
  int testError = 0;
  int testMajor = 0;
  int testMinor = 0;
  if (XShmQueryVersion(display, &shmMajor, &shmMinor, &pixmaps) == 0 ||
      XTestQueryExtension(display, &testEvent, &testError, &testMajor, &testMinor) == 0) {
    throw std::runtime_error("the X server lacks MIT-SHM or XTEST");
  }

  // Text rows 5..10 of the full-screen picture, which is the 640 x 400 picture at 2x.
  const Rect results{0, 4 * 32, kScreenWidth, 6 * 32};
  const std::vector<Subject> subjects{
      {"trebolix", "trebolix", "", {TREBOLIX_BINARY}, "Untitled", true, results},
      {"xterm",
       "xterm (peer)",
       "peer",
       {XTERM_PROGRAM, "-geometry", "80x25+0+0", "-b", "0", "-title", "peer", "-e",
        PEER_SCREEN_BINARY},
       "peer",
       false,
       std::nullopt},
      {"floor", "floor", "floor", {FLOOR_WINDOW_BINARY}, "Untitled", true, results},
      // Not asked for by the targets: the floor drawing a picture as trebolix does, to
      // tell what drawing costs with these libraries from what our own code costs.
      {"floor-picture",
       "floor + picture",
       "floor + picture",
       {FLOOR_WINDOW_BINARY, "--picture"},
       "Untitled",
       true,
       results},
  };

  std::vector<std::vector<RunFigures>> figures(subjects.size());
  {
    Bench bench(display, server.display(), settings);  // its captures go before the connection
    for (int run = 0; run < settings.runs; ++run) {
      // A different program goes first in each run, so none always meets a cold cache.
      for (std::size_t i = 0; i < subjects.size(); ++i) {
        const std::size_t s = (i + static_cast<std::size_t>(run)) % subjects.size();
        std::fprintf(stderr, "run %d/%d: %s...", run + 1, settings.runs, subjects[s].name.c_str());
        const RunFigures got = bench.measure(subjects[s], run);
        std::fprintf(stderr, " start-up %.0f ms, idle %.2f %% %.1f/s, key %.2f/%.2f ms, %.1f MiB\n",
                     got.startupMs, got.idleCpuPercent, got.wakeupsPerSecond, got.keyMedianMs,
                     got.keyP95Ms, got.peakMiB);
        figures[s].push_back(got);
      }
    }
  }
  XCloseDisplay(display);
  printTable(subjects, figures, settings);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--runs") {
      settings.runs = std::max(1, std::atoi(value));
    } else if (option == "--presses") {
      settings.presses = std::max(1, std::atoi(value));
    } else if (option == "--idle") {
      settings.idleSeconds = std::max(1, std::atoi(value));
    } else if (option == "--log-dir") {
      settings.logDir = value;
    } else if (option == "--poll-gap-us") {
      settings.pollGapMicroseconds = std::max(0, std::atoi(value));
    } else if (option == "--trace") {
      settings.trace = std::string(value) == "on";
    } else {
      std::fprintf(stderr,
                   "usage: %s [--runs N] [--presses N] [--idle S] [--log-dir DIR] "
                   "[--trace on] [--poll-gap-us N]\n",
                   argv[0]);
      return 2;
    }
  }
  try {
    return runBench(settings);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "\nscreen_bench: %s\n", error.what());
    return 1;
  }
}
