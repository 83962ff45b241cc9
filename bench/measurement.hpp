// One run of one program on the benchmark's X server, and the figures it gives:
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
//                 just before the key. Captures are XShmGetImage calls a short pause
//                 apart (Settings::pollGapMicroseconds). Return is the key for all. The
//                 regions: for trebolix, text rows 5..10 across the full screen (the six
//                 results: Enter redraws the screen with six new rangos; all six coming
//                 out the same again has a chance of about 1 in 15,000, and such a press
//                 is counted as "unchanged" after 2 s and left out); for the floor, the
//                 same band (every key swaps its colour); for xterm, its whole window
//                 (row 16 shows a press count). Presses are 20..45 ms apart at random,
//                 after the screen has settled.
//   peak memory   VmHWM of the process and its children (/proc/PID/status), at the end.
#pragma once

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harness/process.hpp"
#include "harness/x_session.hpp"
#include "screen_capture.hpp"

namespace trebolix::bench {

using Clock = std::chrono::steady_clock;

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 800;
inline constexpr int kWindowWidth = 640;  // the window trebolix and the floor open with
inline constexpr int kWindowHeight = 400;
// Text rows 5..10 of the full-screen picture, which is the 640 x 400 picture at 2x.
inline constexpr Rect kResultRows{0, 4 * 32, kScreenWidth, 6 * 32};

// A program measured.
struct Subject {
  std::string name;   // for progress and log files
  std::string label;  // for the table
  std::string role;   // in the ratio columns' headings
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::string title;
  bool fillsScreen = false;       // its first screen covers the whole screen
  std::optional<Rect> keyRegion;  // where a key shows; its whole window when not set
};

struct Settings {
  int runs = 3;
  int presses = 30;
  int idleSeconds = 10;
  std::filesystem::path logDir = "/tmp";
  bool trace = false;             // print when the screen changes during each start-up
  int pollGapMicroseconds = 250;  // a pause between the captures that watch for a key's effect
};

// What one run of one program gave; NAN where nothing was measured.
struct RunFigures {
  double startupMs = NAN;
  double idleCpuPercent = NAN;
  double wakeupsPerSecond = NAN;
  double keyMedianMs = NAN;
  double keyP95Ms = NAN;
  double peakMiB = NAN;
  int unchanged = 0;  // presses that changed nothing within 2 s, left out
};

// The value below which `share` (0..1) of the values lie, interpolated; NAN for none.
double percentile(std::vector<double> values, double share);
double median(const std::vector<double>& values);

// Measures programs one at a time on a server that shows nothing else.
class Measurement {
 public:
  Measurement(e2e::XSession& session, std::string display, const Settings& settings);

  // Starts the program, takes every figure, and ends it. Throws when the program ends
  // by itself or shows no settled first screen.
  RunFigures measure(const Subject& subject, int run);

 private:
  Clock::time_point settledFirstScreen(const Subject& subject, e2e::LaunchedProgram& program,
                                       Clock::time_point launched);
  void settleRegion(Rect region, ScreenCapture& capture, std::chrono::milliseconds quiet);
  std::optional<double> pressAndWatch(Rect region);
  void waitForEmptyScreen();

  e2e::XSession& session_;
  std::string display_;
  Settings settings_;
  ScreenCapture screen_;
  std::mt19937 random_{20260102};
};

}  // namespace trebolix::bench
