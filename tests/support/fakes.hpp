// Stand-ins for the world outside the program: a clock the test sets by hand and a host
// that records what the program asks of it and ends the program with an exception.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "console/clock.hpp"
#include "console/console_host.hpp"
#include "console/key_buffer.hpp"

namespace trebolix::test {

// A key press that gives a plain character (a scan code is not needed to tell it apart).
inline StoredKey key(char c) {
  return StoredKey{static_cast<std::uint8_t>(c), 0};
}

class FakeClock final : public Clock {
 public:
  FakeClock(std::int64_t counter, std::int64_t millisecondOfDay)
      : counter_(counter), millisecondOfDay_(millisecondOfDay) {}

  [[nodiscard]] std::int64_t milliseconds() const override { return counter_; }
  [[nodiscard]] std::int64_t localMillisecondOfDay() const override { return millisecondOfDay_; }

  // Moves both the counter and the wall clock on, the wall clock wrapping at midnight.
  void advance(std::int64_t milliseconds) {
    counter_ += milliseconds;
    millisecondOfDay_ = (millisecondOfDay_ + milliseconds) % kMillisecondsPerDay;
  }

 private:
  std::int64_t counter_;
  std::int64_t millisecondOfDay_;
};

constexpr std::int64_t timeOfDayMs(int hours, int minutes, int seconds, int milliseconds = 0) {
  return ((hours * 60 + minutes) * 60 + seconds) * 1000LL + milliseconds;
}

// Thrown by FakeHost::exitProcess in place of ending the test process.
struct ProcessExit {
  int exitCode;
};

class FakeHost final : public ConsoleHost {
 public:
  void switchToFullScreen() override { ++fullScreenRequests; }
  void sleepFor(std::chrono::milliseconds duration) override {
    sleeps.push_back(duration);
    if (onSleep) {
      onSleep(static_cast<int>(sleeps.size()));
    }
  }
  [[noreturn]] void exitProcess(int exitCode) override { throw ProcessExit{exitCode}; }

  int fullScreenRequests = 0;
  std::vector<std::chrono::milliseconds> sleeps;
  std::function<void(int sleepNumber)> onSleep;  // e.g. a key pressed during the wait
};

}  // namespace trebolix::test
