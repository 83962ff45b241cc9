// What trebolix-terminal costs, next to a peer and to the window program:
//
//   On a pseudo-terminal, read by a terminal emulator in memory (libvterm): the program
//   next to the peer (peer_screen, a static 80 x 25 screen that rewrites one row on each
//   key), one after the other, a different one first in each run.
//     start-up       from just before fork + exec to the last byte of the first full
//                    screen: every row written, the program asleep waiting for a key and
//                    nothing unread either way.
//     key-to-screen  from writing Enter on the terminal to reading the last byte of what
//                    it makes the program write (the program asleep again, nothing
//                    unread). Presses 20..45 ms apart at random.
//     bytes per key  what the program writes for one key: the first screen, Enter, Space,
//                    T, A (the help screen) and V (back).
//   On an X server (Xvfb), as a person sees them, with bench/measurement.hpp's figures:
//   the window program, xterm running trebolix-terminal, and xterm running the peer.
//
//   terminal_bench [--runs N] [--presses N] [--idle SECONDS] [--log-dir DIR]
//
// The tables go to standard output as Markdown; progress goes to standard error.
#include <sys/prctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "harness/process_stats.hpp"
#include "harness/program_window.hpp"
#include "harness/pty_program.hpp"
#include "harness/virtual_terminal.hpp"
#include "harness/x_session.hpp"
#include "harness/xvfb_server.hpp"
#include "measurement.hpp"

namespace trebolix::bench {
namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 20s;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The keys whose bytes are counted, in the order typed, each with what it shows.
struct CountedKey {
  const char* name;
  const char* bytes;
};
constexpr CountedKey kCountedKeys[] = {
    {"Enter (new rangos)", "\r"},
    {"Space (a full draw)", " "},
    {"T (a quick draw)", "T"},
    {"A (the help screen)", "A"},
    {"V (back)", "V"},
};

struct PtyFigures {
  double startupMs = NAN;
  double firstScreenBytes = NAN;
  std::vector<double> keyMs;
  std::vector<double> enterBytes;
  std::map<std::string, double> keyBytes;  // trebolix-terminal's counted keys
};

class PtyMeasurement {
 public:
  PtyMeasurement(std::filesystem::path program, std::filesystem::path logs)
      : program_(std::move(program)), logs_(std::move(logs)) {}

  PtyFigures measure(int presses, bool countKeys, std::mt19937& random) {
    PtyFigures figures;
    const auto start = Clock::now();
    e2e::PtyProgram program(e2e::PtyLaunch{
        program_, 25, 80, {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"}, logs_});
    e2e::VirtualTerminal terminal(25, 80, true);
    std::size_t bytes = 0;
    const auto firstScreen = readUntilSettled(program, terminal, bytes, [&] {
      for (int row = 1; row <= 25; ++row) {
        if (terminal.rowText(row) == std::string(80, ' ') && terminal.hasDefaultColours(row, 1)) {
          return false;
        }
      }
      return true;
    });
    figures.startupMs = millisecondsBetween(start, firstScreen);
    figures.firstScreenBytes = static_cast<double>(bytes);

    std::uniform_int_distribution<int> pause(20, 45);
    for (int press = 0; press < presses; ++press) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
      bytes = 0;
      const auto sent = Clock::now();
      program.type("\r");
      const auto shown = readUntilSettled(program, terminal, bytes, [&] { return bytes > 0; });
      figures.keyMs.push_back(millisecondsBetween(sent, shown));
      figures.enterBytes.push_back(static_cast<double>(bytes));
    }
    if (countKeys) {
      for (const CountedKey& key : kCountedKeys) {
        bytes = 0;
        program.type(key.bytes);
        readUntilSettled(program, terminal, bytes, [&] { return bytes > 0; });
        figures.keyBytes[key.name] = static_cast<double>(bytes);
      }
    }
    return figures;
  }

 private:
  // Reads what the program writes until `done` holds and it has settled; the time of the
  // last byte read.
  template <typename Done>
  Clock::time_point readUntilSettled(e2e::PtyProgram& program, e2e::VirtualTerminal& terminal,
                                     std::size_t& bytes, Done done) {
    Clock::time_point last = Clock::now();
    const auto deadline = last + kLimit;
    while (Clock::now() < deadline) {
      const std::string output = program.readOutput(1ms);
      if (!output.empty()) {
        last = Clock::now();
        bytes += output.size();
        terminal.feed(output);
        continue;
      }
      if (program.status()) {
        throw std::runtime_error(program_.filename().string() + " ended; see " + logs_.string());
      }
      if (done() && program.unreadInput() == 0 && program.unreadOutput() == 0 &&
          e2e::allThreadsAsleep(program.pid())) {
        return last;
      }
    }
    throw std::runtime_error(program_.filename().string() + " did not settle within 20 s");
  }

  std::filesystem::path program_;
  std::filesystem::path logs_;
};

std::string number(double value, int decimals) {
  if (std::isnan(value)) {
    return "-";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

template <typename Field>
double medianOver(const std::vector<PtyFigures>& runs, Field field) {
  std::vector<double> values;
  for (const PtyFigures& run : runs) {
    values.push_back(field(run));
  }
  return median(values);
}

void printPtyTable(const std::vector<PtyFigures>& terminal, const std::vector<PtyFigures>& peer) {
  struct Row {
    const char* figure;
    double (*field)(const PtyFigures&);
    int decimals;
  };
  const Row rows[] = {
      {"start-up to the first full screen (ms)", [](const PtyFigures& f) { return f.startupMs; },
       1},
      {"key-to-screen median, Enter (ms)", [](const PtyFigures& f) { return median(f.keyMs); }, 2},
      {"key-to-screen 95th percentile (ms)",
       [](const PtyFigures& f) { return percentile(f.keyMs, 0.95); }, 2},
      {"bytes written for the first screen", [](const PtyFigures& f) { return f.firstScreenBytes; },
       0},
      {"bytes written per Enter, median", [](const PtyFigures& f) { return median(f.enterBytes); },
       0},
  };
  std::printf("| figure | trebolix-terminal | peer | trebolix-terminal / peer |\n");
  std::printf("|---|---:|---:|---:|\n");
  for (const Row& row : rows) {
    const double ours = medianOver(terminal, row.field);
    const double theirs = medianOver(peer, row.field);
    std::printf("| %s | %s | %s | %s |\n", row.figure, number(ours, row.decimals).c_str(),
                number(theirs, row.decimals).c_str(), number(ours / theirs, 2).c_str());
  }
  std::printf(
      "\nBytes trebolix-terminal writes for one key (24-bit colours, UTF-8), median of "
      "the runs:\n\n| key | bytes |\n|---|---:|\n");
  for (const CountedKey& key : kCountedKeys) {
    std::printf(
        "| %s | %s |\n", key.name,
        number(medianOver(terminal, [&](const PtyFigures& f) { return f.keyBytes.at(key.name); }),
               0)
            .c_str());
  }
  std::printf("\nEach run (start-up ms, key median ms, key p95 ms, bytes per Enter):\n\n");
  for (const auto& [name, runs] : {std::pair{"trebolix-terminal", &terminal}, {"peer", &peer}}) {
    std::printf("- %s:", name);
    for (const PtyFigures& run : *runs) {
      std::printf(" [%.1f, %.2f, %.2f, %.0f]", run.startupMs, median(run.keyMs),
                  percentile(run.keyMs, 0.95), median(run.enterBytes));
    }
    std::printf("\n");
  }
}

const std::vector<Subject>& xSubjects() {
  static const std::vector<Subject> all{
      {"trebolix",
       "trebolix (window)",
       "",
       TREBOLIX_BINARY,
       {},
       std::string(e2e::kProgramWindowTitle),
       true,
       kResultRows},
      {"xterm-terminal",
       "xterm + trebolix-terminal",
       "",
       XTERM_PROGRAM,
       {"-geometry", "80x25+0+0", "-b", "0", "-title", "terminal", "-e", TREBOLIX_TERMINAL_BINARY},
       "terminal",
       false,
       std::nullopt},
      {"xterm-peer",
       "xterm + peer",
       "",
       XTERM_PROGRAM,
       {"-geometry", "80x25+0+0", "-b", "0", "-title", "peer", "-e", PEER_SCREEN_BINARY},
       "peer",
       false,
       std::nullopt},
  };
  return all;
}

void printXTable(const std::vector<std::vector<RunFigures>>& figures) {
  struct Row {
    const char* figure;
    double RunFigures::*field;
    int decimals;
  };
  const Row rows[] = {
      {"start-up to settled first screen (ms)", &RunFigures::startupMs, 0},
      {"key-to-screen median, Return (ms)", &RunFigures::keyMedianMs, 2},
      {"key-to-screen 95th percentile (ms)", &RunFigures::keyP95Ms, 2},
      {"idle wake-ups (per s)", &RunFigures::wakeupsPerSecond, 1},
      {"peak resident memory, VmHWM (MiB)", &RunFigures::peakMiB, 1},
  };
  std::printf("| figure |");
  for (const Subject& subject : xSubjects()) {
    std::printf(" %s |", subject.label.c_str());
  }
  std::printf("\n|---|");
  for (std::size_t s = 0; s < xSubjects().size(); ++s) {
    std::printf("---:|");
  }
  std::printf("\n");
  for (const Row& row : rows) {
    std::printf("| %s |", row.figure);
    for (const auto& runs : figures) {
      std::vector<double> values;
      for (const RunFigures& run : runs) {
        values.push_back(run.*(row.field));
      }
      std::printf(" %s |", number(median(values), row.decimals).c_str());
    }
    std::printf("\n");
  }
}

int runBench(const Settings& settings) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);  // xterm's orphaned children are reaped here
  std::filesystem::create_directories(settings.logDir);
  // xterm, and the program in it, with exact colours and UTF-8.
  setenv("COLORTERM", "truecolor", 1);
  setenv("LANG", "C.UTF-8", 1);
  std::mt19937 random(20261216);

  std::vector<PtyFigures> terminalRuns;
  std::vector<PtyFigures> peerRuns;
  for (int run = 0; run < settings.runs; ++run) {
    for (int turn = 0; turn < 2; ++turn) {
      const bool terminalTurn = (turn + run) % 2 == 0;
      std::fprintf(stderr, "pty run %d/%d: %s...", run + 1, settings.runs,
                   terminalTurn ? "trebolix-terminal" : "peer");
      PtyMeasurement measurement(
          terminalTurn ? TREBOLIX_TERMINAL_BINARY : PEER_SCREEN_BINARY,
          settings.logDir / ((terminalTurn ? "pty-terminal-" : "pty-peer-") + std::to_string(run)));
      const PtyFigures got = measurement.measure(settings.presses, terminalTurn, random);
      std::fprintf(stderr, " start-up %.1f ms, key %.2f ms, %.0f bytes a key\n", got.startupMs,
                   median(got.keyMs), median(got.enterBytes));
      (terminalTurn ? terminalRuns : peerRuns).push_back(got);
    }
  }

  e2e::XvfbServer server(e2e::XvfbOptions{
      .screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
      .outputDirectory = settings.logDir / "xvfb"});
  e2e::XSession session(server.display());
  if (!session.hasExtension("MIT-SHM")) {
    throw std::runtime_error("the X server lacks MIT-SHM");
  }
  std::vector<std::vector<RunFigures>> xFigures(xSubjects().size());
  Measurement measurement(session, server.display(), settings);
  for (int run = 0; run < settings.runs; ++run) {
    for (std::size_t i = 0; i < xSubjects().size(); ++i) {
      const std::size_t s = (i + static_cast<std::size_t>(run)) % xSubjects().size();
      const Subject& subject = xSubjects()[s];
      std::fprintf(stderr, "X run %d/%d: %s...", run + 1, settings.runs, subject.name.c_str());
      const RunFigures got = measurement.measure(subject, run);
      std::fprintf(stderr, " start-up %.0f ms, key %.2f/%.2f ms, %.1f MiB\n", got.startupMs,
                   got.keyMedianMs, got.keyP95Ms, got.peakMiB);
      xFigures[s].push_back(got);
    }
  }

  std::printf("Medians over %d runs; %d presses of Enter per program and run.\n\n", settings.runs,
              settings.presses);
  std::printf("### On a pseudo-terminal, read by libvterm\n\n");
  printPtyTable(terminalRuns, peerRuns);
  std::printf("\n### On an X server, as xterm and the window show them\n\n");
  printXTable(xFigures);
  return 0;
}

}  // namespace
}  // namespace trebolix::bench

int main(int argc, char** argv) {
  trebolix::bench::Settings settings;
  settings.idleSeconds = 3;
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
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--presses N] [--idle S] [--log-dir DIR]\n",
                   argv[0]);
      return 2;
    }
  }
  try {
    return trebolix::bench::runBench(settings);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "\nterminal_bench: %s\n", error.what());
    return 1;
  }
}
