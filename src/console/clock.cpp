#include "console/clock.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace trebolix {

std::int64_t SystemClock::milliseconds() const {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

std::int64_t SystemClock::localMillisecondOfDay() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second (tm_sec 60) counts as the last second of its minute.
  const int second = local.tm_sec < 60 ? local.tm_sec : 59;
  const std::int64_t wholeSeconds = local.tm_hour * 3600 + local.tm_min * 60 + second;
  return wholeSeconds * 1000 + now.tv_nsec / 1'000'000;
}

DayClock::DayClock(const Clock& clock) : clock_(clock) {
  const std::int64_t counter = clock.milliseconds();
  const std::int64_t millisecondOfDay = clock.localMillisecondOfDay();
  const std::int64_t pastWholeSecond = millisecondOfDay % 1000;
  base_ = counter - pastWholeSecond;
  offset_ = millisecondOfDay - pastWholeSecond;
}

float DayClock::timeOfDay() const {
  const std::int64_t elapsed = clock_.milliseconds() - base_ + offset_;
  return timeOfDayFromMilliseconds(((elapsed % kMillisecondsPerDay) + kMillisecondsPerDay) %
                                   kMillisecondsPerDay);
}

float timeOfDayFromMilliseconds(std::int64_t millisecondOfDay) {
  constexpr double kTicksPerSecond = 18.2;
  const double seconds = static_cast<double>(millisecondOfDay) / 1000.0;
  // nearbyint rounds halves to even in the default rounding mode.
  const double ticks = std::nearbyint(seconds * kTicksPerSecond);
  return static_cast<float>(ticks / kTicksPerSecond);
}

}  // namespace trebolix
