// What writing the printed sheet costs: trebolix --plantilla run as a user runs it, from
// just before the process starts to its end, and its peak resident memory (ru_maxrss of
// the ended process). Measured in the same runs, taking turns:
//
//   pdf 8     trebolix --plantilla FILE.pdf             the empty sheet of 8 bets
//   pdf 14    trebolix --plantilla FILE.pdf --apuestas 14
//   svg 8     trebolix --plantilla FILE.svg             the layout alone, no cairo
//   rsvg-convert  rsvg-convert -f pdf of the same SVG: librsvg's own tool, the peer
//
//   sheet_bench [--runs N] [--dir DIR] [--window-peak-mib MIB]
//
// Prints a Markdown table of each one's median, fastest and slowest time, its median
// processor time (user + system, which a loaded machine stretches less than the time) and
// its median peak memory, then the targets: the 8-bet PDF under 100 ms and under the window
// program's peak memory (given, from the window benchmark).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Subject {
  std::string label;
  std::vector<std::string> command;
};

struct Run {
  double milliseconds;
  double cpuMilliseconds;  // user + system
  double peakMiB;
};

struct Figures {
  std::vector<double> milliseconds;
  std::vector<double> cpuMilliseconds;
  std::vector<double> peakMiB;
};

double milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1000 + static_cast<double>(time.tv_usec) / 1000;
}

// Runs `command` to its end: its time, its processor time and its peak resident memory.
Run measure(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) {
    arguments.push_back(const_cast<char*>(argument.c_str()));
  }
  arguments.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + command[0]);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    throw std::runtime_error("cannot wait for " + command[0]);
  }
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed");
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  fs::path directory = fs::temp_directory_path() / "trebolix-sheet-bench";
  double windowPeakMiB = NAN;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--runs") {
      runs = std::atoi(argv[i + 1]);
    } else if (option == "--dir") {
      directory = argv[i + 1];
    } else if (option == "--window-peak-mib") {
      windowPeakMiB = std::atof(argv[i + 1]);
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  fs::create_directories(directory);
  const std::string pdf = (directory / "plantilla.pdf").string();
  const std::string pdf14 = (directory / "plantilla-14.pdf").string();
  const std::string svg = (directory / "plantilla.svg").string();
  const std::string peerPdf = (directory / "peer.pdf").string();
  const std::vector<Subject> subjects = {
      {"trebolix --plantilla FILE.pdf (8 bets)", {TREBOLIX_BINARY, "--plantilla", pdf}},
      {"trebolix --plantilla FILE.pdf --apuestas 14",
       {TREBOLIX_BINARY, "--plantilla", pdf14, "--apuestas", "14"}},
      {"trebolix --plantilla FILE.svg (8 bets)", {TREBOLIX_BINARY, "--plantilla", svg}},
      {"rsvg-convert -f pdf of that SVG (peer)",
       {RSVG_CONVERT_PROGRAM, "-f", "pdf", "-o", peerPdf, svg}},
  };

  measure(subjects[2].command);  // the peer's input; and the files are in the page cache
  std::vector<Figures> figures(subjects.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t s = 0; s < subjects.size(); ++s) {
      const Run one = measure(subjects[s].command);
      figures[s].milliseconds.push_back(one.milliseconds);
      figures[s].cpuMilliseconds.push_back(one.cpuMilliseconds);
      figures[s].peakMiB.push_back(one.peakMiB);
    }
  }

  std::printf("Medians over %d runs, the four taking turns in each run.\n\n", runs);
  std::printf(
      "| command | time, median (ms) | fastest | slowest | processor time, median (ms) | "
      "peak memory, median (MiB) |\n");
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  for (std::size_t s = 0; s < subjects.size(); ++s) {
    const auto& times = figures[s].milliseconds;
    std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", subjects[s].label.c_str(),
                median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), median(figures[s].cpuMilliseconds),
                median(figures[s].peakMiB));
  }
  const double pdfMs = median(figures[0].milliseconds);
  const double pdfMiB = median(figures[0].peakMiB);
  std::printf("\n| target | trebolix | limit | met |\n|---|---:|---:|:---:|\n");
  std::printf("| the 8-bet PDF written in under 100 ms (median) | %.1f | 100 | %s |\n", pdfMs,
              pdfMs < 100 ? "yes" : "no");
  if (std::isnan(windowPeakMiB)) {
    std::printf("| peak memory under the window program's | %.1f | not measured | - |\n", pdfMiB);
  } else {
    std::printf("| peak memory under the window program's | %.1f | %.1f | %s |\n", pdfMiB,
                windowPeakMiB, pdfMiB < windowPeakMiB ? "yes" : "no");
  }
  return 0;
}
