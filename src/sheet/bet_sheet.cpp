#include "sheet/bet_sheet.hpp"

#include <algorithm>

namespace trebolix {

std::optional<BetCount> betCountOf(int columns) {
  for (const BetCount count : {BetCount::eight, BetCount::fourteen}) {
    if (columns == static_cast<int>(count)) {
      return count;
    }
  }
  return std::nullopt;
}

std::optional<int> numberNamed(ShownDraw::Pair pair) {
  if (pair.tramo < 1 || pair.tramo > kTramoCount || pair.rango < 1 ||
      pair.rango > kRangosPerTramo) {
    return std::nullopt;
  }
  const int number = (pair.tramo - 1) * kRangosPerTramo + pair.rango;
  if (number > kHighestNumber) {
    return std::nullopt;
  }
  return number;
}

ShownDraw::Pair pairOfNumber(int number) {
  return {(number - 1) / kRangosPerTramo + 1, (number - 1) % kRangosPerTramo + 1};
}

std::optional<BetRefusal> BetSheet::keep(const Bet& bet) {
  if (static_cast<int>(bets_.size()) >= columns()) {
    return BetRefusal::sheetFull;
  }
  std::array<int, std::tuple_size_v<Bet>> numbers{};
  for (std::size_t i = 0; i < bet.size(); ++i) {
    const auto number = numberNamed(bet[i]);
    if (!number) {
      return BetRefusal::pairNamesNoNumber;
    }
    numbers[i] = *number;
  }
  std::sort(numbers.begin(), numbers.end());
  if (std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end()) {
    return BetRefusal::numberTwice;
  }
  bets_.push_back(bet);
  return std::nullopt;
}

}  // namespace trebolix
