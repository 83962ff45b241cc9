// What trebolix costs on a real X server, next to a peer and a floor measured in the same
// run on the same server:
//
//   trebolix  the program, Enter pressed for the key figures;
//   xterm     the peer: xterm running peer_screen, a static 80 x 25 screen that rewrites
//             one row on each key;
//   floor     floor_window, a FreeGLUT + GLEW window that only clears itself on each key;
//   floor + picture  floor_window --picture, the same drawing a 640 x 400 texture on a
//             quad as trebolix does: what drawing a picture costs with these libraries.
//
//   screen_bench [--runs N] [--presses N] [--idle SECONDS] [--log-dir DIR] [--trace on]
//                [--poll-gap-us N]
//
// It starts its own Xvfb (1280 x 800), then, run after run, starts each program alone on
// it and takes the figures that measurement.hpp describes. Each figure is the median
// over the runs; a run's key-to-screen figures are the median and 95th percentile of its
// presses. The table goes to standard output as Markdown; progress goes to standard
// error.
#include <sys/prctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/program_window.hpp"
#include "harness/x_session.hpp"
#include "harness/xvfb_server.hpp"
#include "measurement.hpp"
#include "results_table.hpp"
#include "startup_steps.hpp"

namespace trebolix::bench {
namespace {

// The floor takes trebolix's title too.
const std::string kTitle(e2e::kProgramWindowTitle);

const std::vector<Subject>& subjects() {
  static const std::vector<Subject> all{
      {"trebolix", "trebolix", "", TREBOLIX_BINARY, {}, kTitle, true, kResultRows},
      {"xterm",
       "xterm (peer)",
       "peer",
       XTERM_PROGRAM,
       {"-geometry", "80x25+0+0", "-b", "0", "-title", "peer", "-e", PEER_SCREEN_BINARY},
       "peer",
       false,
       std::nullopt},
      {"floor", "floor", "floor", FLOOR_WINDOW_BINARY, {}, kTitle, true, kResultRows},
      {"floor-picture",
       "floor + picture",
       "floor + picture",
       FLOOR_WINDOW_BINARY,
       {"--picture"},
       kTitle,
       true,
       kResultRows},
  };
  return all;
}

int runBench(const Settings& settings) {
  // Descendants orphaned when a program is killed (xterm's child) are reaped here.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  std::filesystem::create_directories(settings.logDir);
  e2e::XvfbServer server(e2e::XvfbOptions{
      .screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
      .outputDirectory = settings.logDir / "xvfb"});
  std::fprintf(stderr, "Xvfb %dx%d on %s\n", kScreenWidth, kScreenHeight, server.display().c_str());
  e2e::XSession session(server.display());  // throws without XTEST
  if (!session.hasExtension("MIT-SHM")) {
    throw std::runtime_error("the X server lacks MIT-SHM");
  }

  std::vector<std::vector<RunFigures>> figures(subjects().size());
  Measurement measurement(session, server.display(), settings);
  for (int run = 0; run < settings.runs; ++run) {
    // A different program goes first in each run, so none always meets a cold cache.
    for (std::size_t i = 0; i < subjects().size(); ++i) {
      const std::size_t s = (i + static_cast<std::size_t>(run)) % subjects().size();
      const Subject& subject = subjects()[s];
      std::fprintf(stderr, "run %d/%d: %s...", run + 1, settings.runs, subject.name.c_str());
      const RunFigures got = measurement.measure(subject, run);
      std::fprintf(stderr, " start-up %.0f ms, idle %.2f %% %.1f/s, key %.2f/%.2f ms, %.1f MiB\n",
                   got.startupMs, got.idleCpuPercent, got.wakeupsPerSecond, got.keyMedianMs,
                   got.keyP95Ms, got.peakMiB);
      figures[s].push_back(got);
    }
  }
  printTable(subjects(), figures, settings);

  // Where start-up goes, in runs of their own: the probe's own work stays out of the
  // figures above.
  std::vector<std::vector<StartupSteps>> steps(subjects().size());
  for (int run = 0; run < settings.runs; ++run) {
    for (std::size_t i = 0; i < subjects().size(); ++i) {
      const std::size_t s = (i + static_cast<std::size_t>(run)) % subjects().size();
      if (subjects()[s].fillsScreen) {
        std::fprintf(stderr, "steps %d/%d: %s\n", run + 1, settings.runs,
                     subjects()[s].name.c_str());
        steps[s].push_back(traceStartUp(subjects()[s], server.display(), STARTUP_STEP_PROBE,
                                        settings.logDir, run));
      }
    }
  }
  printStartupSteps(subjects(), steps);
  return 0;
}

}  // namespace
}  // namespace trebolix::bench

int main(int argc, char** argv) {
  trebolix::bench::Settings settings;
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
    return trebolix::bench::runBench(settings);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "\nscreen_bench: %s\n", error.what());
    return 1;
  }
}
