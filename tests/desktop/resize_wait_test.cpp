#include "desktop/resize_wait.hpp"

#include <gtest/gtest.h>

namespace trebolix {
namespace {

using namespace std::chrono_literals;

constexpr WindowSize kWindowed{640, 400};
constexpr WindowSize kScreen{1280, 800};
const ResizeWait::TimePoint kAsked{10s};

TEST(ResizeWaitTest, FramesWaitForTheNewSizeNotForTheSizeReportedAtMapping) {
  ResizeWait wait;
  EXPECT_FALSE(wait.holdsFrames(kAsked));
  EXPECT_EQ(wait.sleepLimitMs(kAsked), -1);

  wait.expect(kWindowed, kScreen, kAsked);
  EXPECT_TRUE(wait.holdsFrames(kAsked + 1ms));
  wait.resized(kWindowed);
  EXPECT_TRUE(wait.holdsFrames(kAsked + 2ms));
  wait.resized(kScreen);
  EXPECT_FALSE(wait.holdsFrames(kAsked + 3ms));
  EXPECT_EQ(wait.sleepLimitMs(kAsked + 3ms), -1);
}

TEST(ResizeWaitTest, AnySizeButTheOldOneEndsTheWait) {
  // A window manager may give less than the whole screen (a panel it keeps).
  ResizeWait wait;
  wait.expect(kWindowed, kScreen, kAsked);
  wait.resized({1280, 776});
  EXPECT_FALSE(wait.holdsFrames(kAsked + 1ms));
}

TEST(ResizeWaitTest, ARefusedResizeHoldsFramesOnlyUntilThePatienceRunsOut) {
  ResizeWait wait;
  wait.expect(kScreen, kWindowed, kAsked);
  EXPECT_EQ(wait.sleepLimitMs(kAsked), ResizeWait::kPatience.count());
  EXPECT_EQ(wait.sleepLimitMs(kAsked + 100ms + 500us), 150);
  EXPECT_TRUE(wait.holdsFrames(kAsked + ResizeWait::kPatience - 1ms));
  EXPECT_EQ(wait.sleepLimitMs(kAsked + ResizeWait::kPatience + 5ms), 0);
  EXPECT_FALSE(wait.holdsFrames(kAsked + ResizeWait::kPatience));
  EXPECT_EQ(wait.sleepLimitMs(kAsked + ResizeWait::kPatience), -1);
}

TEST(ResizeWaitTest, NoWaitWhenTheWindowHasTheAskedSizeAlready) {
  // A screen of the window's own size: going full screen resizes nothing.
  ResizeWait wait;
  wait.expect(kWindowed, kScreen, kAsked);
  wait.expect(kWindowed, kWindowed, kAsked + 1ms);
  EXPECT_FALSE(wait.holdsFrames(kAsked + 2ms));
}

}  // namespace
}  // namespace trebolix
