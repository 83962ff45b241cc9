// The clock behind the random source: a millisecond counter and the local wall clock,
// read through a small interface so that tests can use a fake one.
#pragma once

#include <cstdint>

namespace trebolix {

inline constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

class Clock {
 public:
  virtual ~Clock() = default;
  // A counter of milliseconds that never goes back (its origin does not matter).
  [[nodiscard]] virtual std::int64_t milliseconds() const = 0;
  // Milliseconds since local midnight, 0..86'399'999, read with sub-second resolution.
  [[nodiscard]] virtual std::int64_t localMillisecondOfDay() const = 0;
};

// The counter is the monotonic clock; local time comes from the real-time clock and the
// time zone of the process.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] std::int64_t milliseconds() const override;
  [[nodiscard]] std::int64_t localMillisecondOfDay() const override;
};

// Time of day as the random source sees it: counted on the millisecond counter from the
// last whole second of local time at alignment, wrapping at midnight.
//
// Waiting for the whole-second wall clock to tick over would find the counter at that
// tick and the tick's time of day; one sub-second reading gives the same pair at once:
// base = counter now - milliseconds past the whole second, offset = the whole second.
class DayClock {
 public:
  // Aligns with the wall clock once, now.
  explicit DayClock(const Clock& clock);

  // Seconds since local midnight in steps of 1/18.2 second (halves to even), as a
  // 32-bit float.
  [[nodiscard]] float timeOfDay() const;

  [[nodiscard]] std::int64_t base() const { return base_; }
  [[nodiscard]] std::int64_t offset() const { return offset_; }

 private:
  const Clock& clock_;
  std::int64_t base_;
  std::int64_t offset_;
};

// The tick step of timeOfDay applied to a millisecond of the day: exposed for tests.
float timeOfDayFromMilliseconds(std::int64_t millisecondOfDay);

}  // namespace trebolix
