#include "platform/frame_schedule.hpp"

#include <gtest/gtest.h>

namespace trebolix {
namespace {

TEST(FrameScheduleTest, TheFirstFrameUploadsAndDraws) {
  const FrameSchedule schedule;
  EXPECT_TRUE(schedule.needsFrame(0));
  EXPECT_TRUE(schedule.needsUpload(0));
}

TEST(FrameScheduleTest, AnIdleScreenCostsNoFrameAndNoUpload) {
  FrameSchedule schedule;
  schedule.uploaded(7);
  schedule.drawn();
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_FALSE(schedule.needsFrame(7)) << "tick " << tick;
    EXPECT_FALSE(schedule.needsUpload(7)) << "tick " << tick;
  }
}

TEST(FrameScheduleTest, AScreenChangeBringsAFrameWithAnUpload) {
  FrameSchedule schedule;
  schedule.uploaded(7);
  schedule.drawn();
  EXPECT_TRUE(schedule.needsFrame(8));
  EXPECT_TRUE(schedule.needsUpload(8));
  schedule.uploaded(8);
  schedule.drawn();
  EXPECT_FALSE(schedule.needsFrame(8));
}

TEST(FrameScheduleTest, AWindowChangeBringsAFrameWithoutAnUpload) {
  FrameSchedule schedule;
  schedule.uploaded(7);
  schedule.drawn();
  schedule.windowChanged();
  EXPECT_TRUE(schedule.needsFrame(7));
  EXPECT_FALSE(schedule.needsUpload(7));
  schedule.drawn();
  EXPECT_FALSE(schedule.needsFrame(7));
}

}  // namespace
}  // namespace trebolix
