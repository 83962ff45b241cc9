// The X server of the end-to-end tests, as a CTest fixture:
//
//   e2e_xvfb start STATE_FILE WIDTHxHEIGHTxDEPTH
//   e2e_xvfb stop STATE_FILE
//
// start runs Xvfb with -displayfd, so the server picks a free display number itself and
// parallel runs on one machine never collide, waits (bounded) until it answers, and writes
// its display name and process id to STATE_FILE. The server's output goes to
// STATE_FILE.log, never to a pipe of CTest, so CTest does not wait for it. stop ends the
// server by that process id and removes the file.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "polling.hpp"
#include "process.hpp"
#include "server_file.hpp"

namespace trebolix::e2e {
namespace {

constexpr auto kStartLimit = 10s;
constexpr auto kStopLimit = 10s;

std::string logTail(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// A server of ours: the id is alive and still names an Xvfb (ids are reused).
bool isOurServer(pid_t pid) {
  return processAlive(pid) && processName(pid) == "Xvfb";
}

bool stopServer(pid_t pid) {
  if (!isOurServer(pid)) {
    return true;
  }
  kill(pid, SIGTERM);
  if (pollUntil([&] { return !processAlive(pid); }, kStopLimit)) {
    return true;
  }
  std::cerr << "Xvfb " << pid << " ignored SIGTERM; sending SIGKILL\n";
  kill(pid, SIGKILL);
  return pollUntil([&] { return !processAlive(pid); }, kStopLimit);
}

bool serverAnswers(const std::string& display) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return false;
  }
  XCloseDisplay(connection);
  return true;
}

// Reads the display number that Xvfb writes to the pipe once it is ready for clients.
std::string readDisplayNumber(int fd, pid_t server) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) < 0 && errno != EINTR) {
      break;
    }
    if ((ready.revents & (POLLIN | POLLHUP)) != 0) {
      char buffer[32];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) {
        break;  // the server closed the pipe without a number: it has failed
      }
      number.append(buffer, static_cast<size_t>(got));
      if (number.find('\n') != std::string::npos) {
        return number.substr(0, number.find('\n'));
      }
    }
    if (!processAlive(server)) {
      break;
    }
  }
  return {};
}

int start(const std::filesystem::path& stateFile, const std::string& screen) {
  // A server left by an earlier run that was interrupted is stopped first.
  if (const auto old = readServerFile(stateFile)) {
    stopServer(old->pid);
  }
  std::filesystem::remove(stateFile);
  const std::filesystem::path log = stateFile.string() + ".log";

  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    std::cerr << "pipe: " << std::strerror(errno) << '\n';
    return 1;
  }
  constexpr int kServerFd = 3;  // where the server finds the pipe's writing end
  const std::string fdText = std::to_string(kServerFd);
  const std::string logPath = log.string();
  const pid_t pid = fork();
  if (pid < 0) {
    std::cerr << "fork: " << std::strerror(errno) << '\n';
    return 1;
  }
  if (pid == 0) {
    // Its own session: CTest's end of this step does not reach the server.
    setsid();
    close(pipeFds[0]);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
        dup2(pipeFds[1], kServerFd) < 0) {
      _exit(126);
    }
    // No descriptor of CTest's (its output pipes above all) stays open in the server.
    close_range(kServerFd + 1, ~0U, 0);
    execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-noreset",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  const std::string number = readDisplayNumber(pipeFds[0], pid);
  close(pipeFds[0]);
  if (number.empty()) {
    std::cerr << "Xvfb (pid " << pid << ") gave no display number within "
              << std::chrono::duration_cast<std::chrono::seconds>(kStartLimit).count()
              << " s; its log:\n"
              << logTail(log) << '\n';
    kill(pid, SIGKILL);
    return 1;
  }
  const std::string display = ":" + number;
  if (!pollUntil([&] { return serverAnswers(display); }, kStartLimit, 50ms)) {
    std::cerr << "Xvfb on " << display << " (pid " << pid << ") does not accept clients; log:\n"
              << logTail(log) << '\n';
    kill(pid, SIGKILL);
    return 1;
  }
  writeServerFile(stateFile, ServerRecord{display, pid});
  std::cout << "Xvfb " << screen << " on " << display << ", pid " << pid << '\n';
  return 0;
}

int stop(const std::filesystem::path& stateFile) {
  const auto server = readServerFile(stateFile);
  if (!server) {
    std::cout << "no server recorded in " << stateFile << "; nothing to stop\n";
    return 0;
  }
  if (!stopServer(server->pid)) {
    std::cerr << "Xvfb " << server->pid << " is still running\n";
    return 1;
  }
  std::filesystem::remove(stateFile);
  std::cout << "Xvfb on " << server->display << " (pid " << server->pid << ") stopped\n";
  return 0;
}

}  // namespace
}  // namespace trebolix::e2e

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "start" && argc == 4) {
    return trebolix::e2e::start(argv[2], argv[3]);
  }
  if (command == "stop" && argc == 3) {
    return trebolix::e2e::stop(argv[2]);
  }
  std::cerr << "usage: " << argv[0] << " start STATE_FILE WIDTHxHEIGHTxDEPTH\n"
            << "       " << argv[0] << " stop STATE_FILE\n";
  return 2;
}
