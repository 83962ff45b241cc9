#include <gtest/gtest.h>

#include <cstdint>

#include "platform/frame_waker.hpp"

namespace trebolix {
namespace {

TEST(WakeScheduleTest, TheFirstWaitWakesTheWindow) {
  const WakeSchedule wakes;
  EXPECT_TRUE(wakes.wakeNeeded(0));
  EXPECT_TRUE(wakes.wakeNeeded(5));
}

// An idle program polls again and again with the screen unchanged: no wake-ups.
TEST(WakeScheduleTest, WaitsWithoutAChangeDoNotWake) {
  WakeSchedule wakes;
  wakes.woken(7);
  for (int wait = 0; wait < 3; ++wait) {
    EXPECT_FALSE(wakes.wakeNeeded(7)) << "wait " << wait;
  }
}

TEST(WakeScheduleTest, EachChangeWakesOnce) {
  WakeSchedule wakes;
  wakes.woken(7);
  EXPECT_TRUE(wakes.wakeNeeded(8));
  wakes.woken(8);
  EXPECT_FALSE(wakes.wakeNeeded(8));
  // Several changes between two waits bring one wake.
  EXPECT_TRUE(wakes.wakeNeeded(30));
  wakes.woken(30);
  EXPECT_FALSE(wakes.wakeNeeded(30));
}

// The full-screen request must reach the window even when the screen did not change.
TEST(WakeScheduleTest, ARequestWakesWithoutAScreenChangeOnce) {
  WakeSchedule wakes;
  wakes.woken(7);
  wakes.windowRequestMade();
  EXPECT_TRUE(wakes.wakeNeeded(7));
  wakes.woken(7);
  EXPECT_FALSE(wakes.wakeNeeded(7));
}

// The program's key waits draw part of the screen after each poll: after a change it
// polls again at once, and naps (and wakes the window) when a poll finds no change.
TEST(WakeScheduleTest, TheProgramNapsOnceAPollFindsNoChange) {
  WakeSchedule wakes;
  EXPECT_TRUE(wakes.stillDrawing(5));  // the first screen was just drawn
  EXPECT_TRUE(wakes.stillDrawing(9));  // the prompts drawn after the first poll
  EXPECT_FALSE(wakes.stillDrawing(9));
  EXPECT_FALSE(wakes.stillDrawing(9));
  EXPECT_TRUE(wakes.stillDrawing(12));  // a key's new screen
  EXPECT_FALSE(wakes.stillDrawing(12));
}

// A screen that changed on every poll would otherwise keep the processor busy for good.
TEST(WakeScheduleTest, AScreenThatAlwaysChangesStillLetsTheProgramNap) {
  WakeSchedule wakes;
  std::uint64_t version = 0;
  for (int round = 0; round < 3; ++round) {
    for (int poll = 0; poll < WakeSchedule::kMaxDrawingPolls; ++poll) {
      EXPECT_TRUE(wakes.stillDrawing(++version)) << "round " << round << ", poll " << poll;
    }
    EXPECT_FALSE(wakes.stillDrawing(++version)) << "round " << round;
  }
}

}  // namespace
}  // namespace trebolix
