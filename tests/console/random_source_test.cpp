#include "console/random_source.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/fakes.hpp"

namespace trebolix {
namespace {

using test::FakeClock;
using test::timeOfDayMs;

constexpr float kLargestFraction = 1.0f - 0x1p-24f;

TEST(RandomSourceTest, FirstValuesFromTheStartState) {
  FakeClock clock(0, 0);
  DayClock day(clock);
  RandomSource random(day);
  ASSERT_EQ(random.state(), 327'680u);

  struct Step {
    std::uint32_t state;
    double value;
  };
  for (const Step step :
       {Step{11'837'123, 0.70554751}, Step{8'949'370, 0.53342402}, Step{9'722'709, 0.57951862}}) {
    const float u = random.nextRandom();
    EXPECT_EQ(random.state(), step.state);
    EXPECT_NEAR(u, step.value, 1e-8);
    EXPECT_EQ(u, static_cast<float>(step.state / 16'777'216.0));
  }
}

TEST(RandomSourceTest, ReseedAtNoonMixesTheClockIntoBits8To23) {
  FakeClock clock(0, timeOfDayMs(12, 0, 0));
  DayClock day(clock);
  ASSERT_EQ(day.timeOfDay(), 43200.0f);
  RandomSource random(day);
  random.setState(0xABCD2A);
  random.reseedFromClock();
  EXPECT_EQ(random.state(), 0x58E52Au);
}

TEST(RandomSourceTest, TwoReseedsInOneTickLeaveDifferentStatesOnceAValueWasDrawn) {
  FakeClock clock(0, timeOfDayMs(9, 30, 0));
  DayClock day(clock);
  RandomSource random(day);
  for (std::uint32_t low = 0; low < 256; ++low) {
    for (int draws = 1; draws <= 6; ++draws) {
      random.setState(0x123400 | low);
      random.reseedFromClock();
      const std::uint32_t first = random.state();
      for (int i = 0; i < draws; ++i) {
        random.nextRandom();
      }
      random.reseedFromClock();
      EXPECT_NE(random.state(), first) << "low byte " << low << ", draws " << draws;
    }
  }
}

TEST(RandomSourceTest, TheSameStateGivesTheSameSequence) {
  FakeClock clock(0, 0);
  DayClock day(clock);
  RandomSource first(day);
  RandomSource second(day);
  first.setState(0x5A5A5A);
  second.setState(0x5A5A5A);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(first.draw(49.0f), second.draw(49.0f));
  }
}

TEST(RandomSourceTest, TheDrawCoversOneToKForEveryKTheProgramUses) {
  for (const float k : {4.0f, 5.0f, 6.0f, 10.0f, 49.0f}) {
    EXPECT_EQ(drawFromFraction(k, 0.0f), 1.0f) << "k " << k;
    EXPECT_EQ(drawFromFraction(k, kLargestFraction), k) << "k " << k;
  }
}

TEST(RandomSourceTest, DrawsStayWholeAndInRangeOverAFullPeriodSample) {
  FakeClock clock(0, 0);
  DayClock day(clock);
  RandomSource random(day);
  for (int i = 0; i < 100'000; ++i) {
    const float value = random.draw(10.0f);
    ASSERT_GE(value, 1.0f);
    ASSERT_LE(value, 10.0f);
    ASSERT_EQ(value, std::floor(value));
  }
}

TEST(FloorOfTest, GivesTheLargestWholeNumberNotAbove) {
  struct Case {
    float x, floor;
  };
  for (const Case c : {Case{2.5f, 2.0f}, Case{2.0f, 2.0f}, Case{0.0f, 0.0f}, Case{0.999f, 0.0f},
                       Case{-0.5f, -1.0f}, Case{-2.0f, -2.0f}, Case{-2.5f, -3.0f},
                       Case{8'388'607.5f, 8'388'607.0f}, Case{-8'388'607.5f, -8'388'608.0f},
                       Case{1e9f, 1e9f}, Case{-1e9f, -1e9f}}) {
    EXPECT_EQ(floorOf(c.x), c.floor) << "x " << c.x;
  }
}

}  // namespace
}  // namespace trebolix
