#include "web/page_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace trebolix {
namespace {

TEST(PageLayoutTest, EachDisplayModePlacesThePictureInTheArea) {
  struct Case {
    const char* name;
    DisplayMode mode;
    double areaWidth, areaHeight;
    PageLayout expected;
  };
  const std::vector<Case> cases = {
      {"stretched over a desktop page",
       DisplayMode::stretched,
       1280,
       800,
       {{0, 0, 1280, 800}, false}},
      {"stretched, another shape", DisplayMode::stretched, 1280, 1000, {{0, 0, 1280, 1000}, false}},
      {"stretched and smoothed",
       DisplayMode::stretchedSmooth,
       1280,
       1000,
       {{0, 0, 1280, 1000}, true}},
      {"square pixels between bars above and below",
       DisplayMode::square,
       1280,
       1000,
       {{0, 100, 1280, 800}, false}},
      {"square pixels smoothed, bars left and right",
       DisplayMode::squareSmooth,
       1000,
       400,
       {{180, 0, 640, 400}, true}},
      {"windowed: 640 x 400 in the middle",
       DisplayMode::windowed,
       1280,
       1000,
       {{320, 300, 640, 400}, false}},
      {"windowed in an area just its size",
       DisplayMode::windowed,
       640,
       400,
       {{0, 0, 640, 400}, false}},
      {"windowed on a phone: scaled down to the width, the odd pixel above",
       DisplayMode::windowed,
       360,
       600,
       {{0, 188, 360, 225}, false}},
      {"a fractional area keeps to its whole pixels",
       DisplayMode::stretched,
       411.6,
       700.9,
       {{0, 0, 411, 700}, false}},
      {"square pixels in a fractional area",
       DisplayMode::square,
       1000.9,
       400.4,
       {{180, 0, 640, 400}, false}},
      {"an area with no room still has a pixel",
       DisplayMode::stretched,
       0,
       0,
       {{0, 0, 1, 1}, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layoutPage(c.mode, c.areaWidth, c.areaHeight), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace trebolix
