// Stand-ins for the world outside the program: a clock the test sets by hand and a front
// end that the test scripts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "console/clock.hpp"
#include "console/front_end.hpp"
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

  // A clock that is read moves on by the step of tickOnEachRead (0 at first) afterwards.
  [[nodiscard]] std::int64_t milliseconds() const override {
    const std::int64_t now = counter_;
    ++reads_;
    advance(step_);
    return now;
  }
  [[nodiscard]] std::int64_t localMillisecondOfDay() const override {
    const std::int64_t now = millisecondOfDay_;
    ++reads_;
    advance(step_);
    return now;
  }

  // How many times either reading was taken.
  [[nodiscard]] int reads() const { return reads_; }

  // Moves both the counter and the wall clock on, the wall clock wrapping at midnight.
  void advance(std::int64_t milliseconds) const {
    counter_ += milliseconds;
    millisecondOfDay_ = (millisecondOfDay_ + milliseconds) % kMillisecondsPerDay;
  }

  // From now on every reading moves the clock on by `milliseconds`, so that each reseed
  // sees a time of its own.
  void tickOnEachRead(std::int64_t milliseconds) { step_ = milliseconds; }

 private:
  mutable std::int64_t counter_;
  mutable std::int64_t millisecondOfDay_;
  std::int64_t step_ = 0;
  mutable int reads_ = 0;
};

constexpr std::int64_t timeOfDayMs(int hours, int minutes, int seconds, int milliseconds = 0) {
  return ((hours * 60 + minutes) * 60 + seconds) * 1000LL + milliseconds;
}

// Thrown by FakeFrontEnd::endProcess in place of ending the test process.
struct ProcessExit {
  int exitCode;
};

// Thrown by FakeFrontEnd when the program waits for a key and the test gives it none.
struct ProgramIdle {};

// A front end driven by the test: it counts what the program asks of it, and on each wait
// for a key runs the test's script (which may look at the screen and type keys); a wait
// that the script leaves without a key ends the run with ProgramIdle.
class FakeFrontEnd final : public FrontEnd {
 public:
  explicit FakeFrontEnd(const KeyBuffer& keys) : keys_(keys) {}

  void switchToFullScreen() override { ++fullScreenRequests; }
  void showScreenAndWaitForKey() override {
    ++waits;
    if (onWait) {
      onWait(waits);
    }
    if (keys_.waiting() == 0) {
      throw ProgramIdle{};
    }
  }
  void publishDraw(const ShownDraw& shown) override { published.push_back(shown); }
  [[noreturn]] void endProcess(int exitCode) override { throw ProcessExit{exitCode}; }

  int fullScreenRequests = 0;
  int waits = 0;
  std::vector<ShownDraw> published;  // every draw the program published, oldest first
  std::function<void(int waitNumber)> onWait;

 private:
  const KeyBuffer& keys_;
};

}  // namespace trebolix::test
