#include "results_table.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace trebolix::bench {
namespace {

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

// A target of trebolix's: its figure at most `bound` (strictly below it when `strict`),
// or at most `factor` times the figure of the subject named `against`.
struct Target {
  const char* text;
  double RunFigures::*field;
  double bound;
  const char* against;  // nullptr for a bound of its own
  bool strict;
};

constexpr std::array kTargets{
    Target{"idle wake-ups at most 1 a second", &RunFigures::wakeupsPerSecond, 1.0, nullptr, false},
    Target{"idle CPU below 0.05 % of a core", &RunFigures::idleCpuPercent, 0.05, nullptr, true},
    Target{"key-to-screen median at most 1.5 x the floor's", &RunFigures::keyMedianMs, 1.5, "floor",
           false},
    Target{"start-up at most 1.25 x the floor + picture's", &RunFigures::startupMs, 1.25,
           "floor-picture", false},
    Target{"peak memory at most the floor + picture's", &RunFigures::peakMiB, 1.0, "floor-picture",
           false},
};

}  // namespace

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
  std::printf("\n| target | trebolix | limit | met |\n|---|---:|---:|:---:|\n");
  for (const Target& target : kTargets) {
    double limit = target.bound;
    if (target.against != nullptr) {
      limit = NAN;
      for (std::size_t s = 1; s < subjects.size(); ++s) {
        if (subjects[s].name == target.against) {
          limit = target.bound * medianOf(s, target.field);
        }
      }
    }
    const double figure = medianOf(0, target.field);
    const bool met = target.strict ? figure < limit : figure <= limit;
    std::printf("| %s | %s | %s | %s |\n", target.text, number(figure, 2).c_str(),
                number(limit, 2).c_str(),
                std::isnan(figure) || std::isnan(limit) ? "n/a" : (met ? "yes" : "no"));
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

namespace {

struct StepRow {
  const char* label;
  double StartupSteps::*field;
};

constexpr std::array kStepRows{
    StepRow{"fork + exec, the shared libraries loaded", &StartupSteps::libraries},
    StepRow{"main, up to glutInit", &StartupSteps::beforeWindowSystem},
    StepRow{"&nbsp;&nbsp;of which the program's own display connection (XOpenDisplay)",
            &StartupSteps::ownConnection},
    StepRow{"glutInit: FreeGLUT's connection, the GL driver loaded (Mesa, LLVM)",
            &StartupSteps::glutInit},
    StepRow{"glutCreateWindow: the window and its GL context", &StartupSteps::createWindow},
    StepRow{"glewInit: OpenGL's entry points", &StartupSteps::glewInit},
    StepRow{"glewInit to the first drawing: the program's own set-up, the full-screen size "
            "awaited",
            &StartupSteps::toFirstDrawing},
    StepRow{"&nbsp;&nbsp;of which the input method opened (XOpenIM)", &StartupSteps::inputMethod},
    StepRow{"frames drawn before the full-screen one", &StartupSteps::earlierFrames},
    StepRow{"the full-screen frame drawn (the first drawing compiles its code with LLVM)",
            &StartupSteps::fullFrameDrawn},
    StepRow{"the full-screen frame shown (glXSwapBuffers)", &StartupSteps::fullFrameShown},
    StepRow{"launch to the full-screen frame shown", &StartupSteps::total},
};

}  // namespace

void printStartupSteps(const std::vector<Subject>& subjects,
                       const std::vector<std::vector<StartupSteps>>& steps) {
  auto medianOf = [&](std::size_t subject, double StartupSteps::*field) {
    std::vector<double> values;
    for (const StartupSteps& run : steps[subject]) {
      values.push_back(run.*field);
    }
    return median(values);
  };
  std::vector<std::size_t> traced;
  for (std::size_t s = 0; s < subjects.size(); ++s) {
    if (!steps[s].empty()) {
      traced.push_back(s);
    }
  }
  if (traced.empty()) {
    return;
  }
  std::printf(
      "\n### Where start-up goes\n\nMedians over %zu runs of each program with "
      "bench/startup_step_probe.cpp preloaded, which times the calls that every "
      "FreeGLUT program makes on its way to its first frame (ms):\n\n| step |",
      steps[traced.front()].size());
  for (const std::size_t s : traced) {
    std::printf(" %s |", subjects[s].label.c_str());
  }
  std::printf("\n|---|");
  for (std::size_t column = 0; column < traced.size(); ++column) {
    std::printf("---:|");
  }
  std::printf("\n");
  for (const StepRow& row : kStepRows) {
    std::printf("| %s |", row.label);
    for (const std::size_t s : traced) {
      std::printf(" %s |", number(medianOf(s, row.field), 1).c_str());
    }
    std::printf("\n");
  }
}

}  // namespace trebolix::bench
