#include "console/clock.hpp"

#include <gtest/gtest.h>

#include "support/fakes.hpp"

namespace trebolix {
namespace {

using test::FakeClock;
using test::timeOfDayMs;

// The long way round: poll the whole-second wall clock until it changes, then take the
// counter and that second as base and offset.
struct PolledAlignment {
  std::int64_t base, offset;
};

PolledAlignment alignByPolling(FakeClock& clock) {
  const std::int64_t startSecond = clock.localMillisecondOfDay() / 1000;
  while (clock.localMillisecondOfDay() / 1000 == startSecond) {
    clock.advance(1);
  }
  return {clock.milliseconds(), clock.localMillisecondOfDay() / 1000 * 1000};
}

TEST(DayClockTest, GivesTheSameTimesAsWaitingForTheNextWholeSecond) {
  for (const std::int64_t subSecond : {0, 1, 30, 500, 999}) {
    const std::int64_t wall = timeOfDayMs(14, 5, 9, 0) + subSecond;
    FakeClock direct(123'456, wall);
    const DayClock aligned(direct);

    FakeClock polled(123'456, wall);
    const PolledAlignment reference = alignByPolling(polled);

    // The two pairs differ by the wait, but every later reading agrees.
    for (std::int64_t later : {0, 7, 1'000, 65'432, 3'600'000}) {
      const std::int64_t counter = 200'000 + later;
      const std::int64_t viaDirect = counter - aligned.base() + aligned.offset();
      const std::int64_t viaPolling = counter - reference.base + reference.offset;
      EXPECT_EQ(viaDirect, viaPolling) << "sub-second " << subSecond << ", later " << later;
    }
  }
}

// A clock that moves on a millisecond at every reading: waiting for the next whole
// second would read it hundreds of times, while one reading of each kind aligns it.
TEST(DayClockTest, AlignmentCostsNoWait) {
  FakeClock clock(5'000, timeOfDayMs(12, 0, 0, 30));
  clock.tickOnEachRead(1);
  const DayClock day(clock);
  EXPECT_LE(clock.reads(), 2);
  // Both readings taken together: whichever came first, the pair names the same instant.
  EXPECT_EQ(day.offset(), timeOfDayMs(12, 0, 0));
  EXPECT_TRUE(day.base() == 4'970 || day.base() == 4'969) << day.base();
}

TEST(DayClockTest, TimeOfDayAtThirtyMillisecondsPastNoon) {
  FakeClock clock(5'000, timeOfDayMs(12, 0, 0, 30));
  const DayClock day(clock);
  EXPECT_EQ(day.timeOfDay(), 43200.0546875f);
}

TEST(DayClockTest, FollowsTheCounterAndWrapsAtMidnight) {
  FakeClock clock(1'000, timeOfDayMs(23, 59, 59, 999));
  const DayClock day(clock);
  EXPECT_EQ(day.base(), 1);
  EXPECT_EQ(day.offset(), timeOfDayMs(23, 59, 59));
  // 23:59:59.999 is nearer the midnight tick than the one before it.
  EXPECT_EQ(day.timeOfDay(), 86400.0f);
  clock.advance(2);  // 00:00:00.001
  EXPECT_EQ(day.timeOfDay(), 0.0f);
  clock.advance(5'000 - 1);  // 00:00:05.000
  EXPECT_EQ(day.timeOfDay(), 5.0f);
}

TEST(DayClockTest, TicksAreOneEighteenPointTwoOfASecondWithHalvesToEven) {
  struct Case {
    std::int64_t millisecond;
    double ticks;
  };
  // 2.5 s and 7.5 s fall exactly halfway between two ticks (45.5 and 136.5).
  for (const Case c :
       {Case{0, 0}, Case{1'000, 18}, Case{2'500, 46}, Case{7'500, 136},
        Case{timeOfDayMs(12, 0, 0), 786'240}, Case{timeOfDayMs(12, 0, 0, 30), 786'241}}) {
    EXPECT_EQ(timeOfDayFromMilliseconds(c.millisecond), static_cast<float>(c.ticks / 18.2))
        << "millisecond " << c.millisecond;
  }
}

}  // namespace
}  // namespace trebolix
