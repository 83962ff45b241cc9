// Alt+Enter steps the display mode: windowed, stretched, stretched and smoothed, square
// pixels, square pixels smoothed, windowed again. On a 1280 x 1024 screen the stretched
// picture is 2 x 2.56 and the square one is 2 x 2, centred between black bars of 112
// rows.
#include <X11/keysym.h>

#include "program_session.hpp"

namespace trebolix::e2e {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr Rect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

class DisplayModeTest : public ProgramSession {
 protected:
  // Stretched without smoothing: the whole screen, read at each picture pixel's centre,
  // in palette colours only.
  static std::optional<Snapshot> readStretched(const RgbImage& capture, std::string* why) {
    if (const auto mixed = offPalettePixels(capture, kWholeScreen); mixed > 0) {
      *why = std::to_string(mixed) + " pixels are off the palette: not a sharp picture";
      return std::nullopt;
    }
    return decodeCells(sampleCentres(capture, kWholeScreen), why);
  }

  // Square pixels without smoothing: 2x in the middle, black above and below.
  static std::optional<Snapshot> readSquare(const RgbImage& capture, std::string* why) {
    const Rect picture = centredPicture(kScreenWidth, kScreenHeight, 2);
    if (!blackBars(capture, why)) {
      return std::nullopt;
    }
    const auto reduced = reduceExactly(capture, picture, 2, why);
    return reduced ? decodeCells(*reduced, why) : std::nullopt;
  }

  static bool blackBars(const RgbImage& capture, std::string* why) {
    return isBlackAround(capture, centredPicture(kScreenWidth, kScreenHeight, 2), why);
  }

  // A smoothed picture over `region`: colours mixed at the glyphs' edges, and the
  // screen's light grey in the four corners of the region (rows 1 and 25 are blank).
  static bool smoothedOver(const RgbImage& capture, Rect region, std::string* why) {
    if (offPalettePixels(capture, region) == 0) {
      *why = "no pixel is off the palette: the picture is not smoothed";
      return false;
    }
    const int right = region.x + region.width - 1;
    const int bottom = region.y + region.height - 1;
    for (const auto& [x, y] : {std::pair{region.x, region.y}, std::pair{right, region.y},
                               std::pair{region.x, bottom}, std::pair{right, bottom}}) {
      const std::uint8_t* pixel = capture.pixel(x, y);
      if (pixel[0] != 170 || pixel[1] != 170 || pixel[2] != 170) {
        *why = "corner (" + std::to_string(x) + "," + std::to_string(y) +
               ") is not the picture's light grey";
        return false;
      }
    }
    return true;
  }

  // Waits for a smoothed picture over `region`, with black bars around it or without.
  ::testing::AssertionResult waitForSmoothed(Rect region, bool withBars) {
    std::string why;
    const bool seen = pollUntil(
        [&] {
          const RgbImage capture = session_->captureScreen();
          return (!withBars || blackBars(capture, &why)) && smoothedOver(capture, region, &why);
        },
        kDefaultLimit, 50ms);
    if (!seen) {
      return ::testing::AssertionFailure() << "no smoothed picture: " << why;
    }
    return ::testing::AssertionSuccess();
  }

  // Windowed: the window's own 640 x 400, one screen pixel per picture pixel.
  std::optional<Snapshot> readWindowed(const RgbImage& capture, std::string* why) {
    const auto rect = session_->windowRect(window_);
    if (!rect) {
      *why = "the window is gone";
      return std::nullopt;
    }
    const auto reduced = reduceExactly(capture, *rect, 1, why);
    return reduced ? decodeCells(*reduced, why) : std::nullopt;
  }
};

TEST_F(DisplayModeTest, AltEnterStepsThroughTheModesAndBack) {
  ASSERT_EQ(session_->screenWidth(), kScreenWidth);
  ASSERT_EQ(session_->screenHeight(), kScreenHeight);
  MainScreenReading start;
  // A quick-draw line that an Enter reaching the program would clear.
  ASSERT_TRUE(
      waitForScreen([&](const Snapshot& seen) { return showsMainScreen(seen, ""); }, readStretched))
      << "stretched at start-up";
  press(XK_4);
  ASSERT_TRUE(waitForScreen(
      [&](const Snapshot& seen) { return showsMainScreen(seen, "4", &start); }, readStretched));
  const auto same = [&](const Snapshot& seen) -> ::testing::AssertionResult {
    MainScreenReading now;
    auto shown = showsMainScreen(seen, "4", &now);
    if (shown && (now.draw != start.draw || now.quickDraw != start.quickDraw)) {
      return ::testing::AssertionFailure() << "the screen changed: " << now.draw;
    }
    return shown;
  };

  press(XK_Return, kAlt);
  EXPECT_TRUE(waitForSmoothed(kWholeScreen, false)) << "stretched and smoothed";

  press(XK_Return, kAlt);
  EXPECT_TRUE(waitForScreen(same, readSquare)) << "square pixels";

  press(XK_Return, kAlt);
  EXPECT_TRUE(waitForSmoothed(centredPicture(kScreenWidth, kScreenHeight, 2), true))
      << "square pixels, smoothed";

  press(XK_Return, kAlt);
  EXPECT_TRUE(waitForScreen(same, [&](const RgbImage& capture, std::string* why) {
    return readWindowed(capture, why);
  })) << "windowed";
  const auto rect = session_->windowRect(window_);
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->width, 640);
  EXPECT_EQ(rect->height, 400);

  press(XK_Return, kAlt);
  EXPECT_TRUE(waitForScreen(same, readStretched)) << "stretched again";
}

}  // namespace
}  // namespace trebolix::e2e
