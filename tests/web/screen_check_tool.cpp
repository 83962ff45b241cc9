// The browser tests' view of the page's canvas: they send its pixels here and this tool
// reads them back into cells and compares them with the same independent expected
// screens, by the same readings, as the desktop's end-to-end tests.
//
// Usage: web_screen_check WIDTH HEIGHT X Y W H SCREEN [QUICK-KEY]   < canvas.rgb
//   The canvas (WIDTH x HEIGHT RGB pixels, top row first) on standard input; the picture
//   is expected in the rectangle X, Y, W, H (from the top-left corner), black around it.
//   SCREEN is what it must show:
//     main [KEY]  the main screen (with the line of quick-draw KEY on row 16)
//     exit [KEY]  the same with the exit message and the end prompt
//     help        the help screen
//     smooth      any picture, smoothed: colours mixed at the glyphs' edges
//     sharp       any picture, not smoothed: palette colours only
// Prints one line of JSON: {"ok":...,"why":"...","tramos":[...],"rangos":[...],
// "quick":N}, and exits with 0 when the check passed, 1 when it failed, 2 on bad usage.
#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "support/screen_check.hpp"
#include "support/window_picture.hpp"

namespace trebolix::e2e {
namespace {

std::string jsonText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          std::array<char, 8> escaped{};
          std::snprintf(escaped.data(), escaped.size(), "\\u%04x", c);
          out += escaped.data();
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

template <typename Numbers>
std::string jsonList(const Numbers& numbers) {
  std::string out = "[";
  for (const int n : numbers) {
    out += (out.size() > 1 ? "," : "") + std::to_string(n);
  }
  return out + "]";
}

int report(bool ok, std::string_view why, const MainScreenReading* reading = nullptr) {
  std::string line =
      std::string("{\"ok\":") + (ok ? "true" : "false") + ",\"why\":" + jsonText(why);
  if (reading != nullptr) {
    line += ",\"tramos\":" + jsonList(reading->draw.tramos) +
            ",\"rangos\":" + jsonList(reading->draw.rangos);
    if (reading->quickDraw) {
      line += ",\"quick\":" + std::to_string(*reading->quickDraw);
    }
  }
  std::cout << line << "}\n";
  return ok ? 0 : 1;
}

int check(const RgbImage& canvas, Rect picture, std::string_view screen, std::string_view key) {
  std::string why;
  if (!isBlackAround(canvas, picture, &why)) {
    return report(false, "not black around the picture: " + why);
  }
  if (screen == "smooth") {
    const auto mixed = offPalettePixels(canvas, picture);
    return mixed > 0 ? report(true, std::to_string(mixed) + " pixels mixed")
                     : report(false, "no pixel is off the palette: the picture is not smoothed");
  }
  if (screen == "sharp") {
    const auto mixed = offPalettePixels(canvas, picture);
    return mixed == 0 ? report(true, "palette colours only")
                      : report(false, std::to_string(mixed) +
                                          " pixels are off the palette: not a sharp picture");
  }
  // Each picture pixel read at its centre; a colour off the palette fails the decoding.
  const auto cells = decodeCells(sampleCentres(canvas, picture), &why);
  if (!cells) {
    return report(false, why);
  }
  MainScreenReading reading;
  ::testing::AssertionResult verdict = ::testing::AssertionFailure();
  if (screen == "main") {
    verdict = showsMainScreen(*cells, key, &reading);
  } else if (screen == "exit") {
    verdict = showsExitScreen(*cells, key, &reading);
  } else if (screen == "help") {
    verdict = showsHelpScreen(*cells);
    return report(static_cast<bool>(verdict), verdict.message());
  } else {
    return report(false, "no such screen: " + std::string(screen));
  }
  return report(static_cast<bool>(verdict), verdict.message(), verdict ? &reading : nullptr);
}

}  // namespace
}  // namespace trebolix::e2e

int main(int argc, char** argv) {
  using namespace trebolix::e2e;
  if (argc < 8 || argc > 9) {
    std::cerr << "usage: web_screen_check WIDTH HEIGHT X Y W H main|exit|help|smooth|sharp [KEY]"
                 " < canvas.rgb\n";
    return 2;
  }
  RgbImage canvas{std::stoi(argv[1]), std::stoi(argv[2]), {}};
  const Rect picture{std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                     std::stoi(argv[6])};
  // In one read: a byte at a time takes seconds in a debug build.
  const auto expected = static_cast<std::size_t>(canvas.width) * canvas.height * 3;
  canvas.rgb.resize(expected + 1);
  std::cin.read(reinterpret_cast<char*>(canvas.rgb.data()),
                static_cast<std::streamsize>(expected + 1));
  const auto got = static_cast<std::size_t>(std::cin.gcount());
  canvas.rgb.resize(got);
  if (got != expected) {
    std::cerr << "web_screen_check: " << (got > expected ? "more" : std::to_string(got))
              << " bytes of pixels, expected " << expected << "\n";
    return 2;
  }
  if (picture.x < 0 || picture.y < 0 || picture.width <= 0 || picture.height <= 0 ||
      picture.x + picture.width > canvas.width || picture.y + picture.height > canvas.height) {
    return report(false, "the picture's rectangle is not inside the canvas");
  }
  return check(canvas, picture, argv[7], argc == 9 ? argv[8] : "");
}
