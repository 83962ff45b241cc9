// The browser tests' check of the program's clock: whether a run of the program that
// started within a window of local time draws the pairs the page published first, by the
// program's own random source and draws (support/draw_prediction.hpp).
//
// Usage: web_draw_check FIRST LAST TRAMO RANGO TRAMO RANGO ... (six pairs)
//   FIRST, LAST  the milliseconds of the local day before the page was opened and once
//                its program waited, as the browser reads local time; LAST is smaller
//                when the window passes midnight
// Exits with 0 when such a run draws the pairs, 1 when none does, 2 on bad usage.
#include <array>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string_view>

#include "console/clock.hpp"
#include "support/draw_prediction.hpp"

namespace {

std::optional<std::int64_t> numberOf(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace trebolix;
  constexpr int kArguments = 2 + 2 * kPositions;
  std::array<std::int64_t, kArguments> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<std::int64_t> value =
        argc == kArguments + 1 ? numberOf(argv[i + 1]) : std::nullopt;
    if (!value) {
      std::cerr << "usage: web_draw_check FIRST LAST TRAMO RANGO x 6\n";
      return 2;
    }
    values[i] = *value;
  }
  test::TimeWindow window{values[0], values[1]};
  if (window.last < window.first) {
    window.last += kMillisecondsPerDay;
  }
  e2e::Draw published;
  for (std::size_t position = 0; position < published.tramos.size(); ++position) {
    published.tramos[position] = static_cast<int>(values[2 + 2 * position]);
    published.rangos[position] = static_cast<int>(values[3 + 2 * position]);
  }
  test::DrawPrediction prediction;
  prediction.startUp(window, published);
  if (prediction.candidates() == 0) {
    std::cout << "no run of the program started between " << window.first << " and " << window.last
              << " ms of the day draws " << published << "\n";
    return 1;
  }
  return 0;
}
