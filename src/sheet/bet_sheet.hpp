// The bets kept on one printed sheet: which number a tramo/rango pair names, and the rule
// for keeping a bet in the sheet's first free column.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "console/front_end.hpp"

namespace trebolix {

// One bet as the main screen shows it: six tramo/rango pairs, top to bottom.
using Bet = std::array<ShownDraw::Pair, 6>;

// How many bets, one per column, a sheet holds.
enum class BetCount { eight = 8, fourteen = 14 };

inline constexpr int kHighestNumber = 49;
inline constexpr int kTramoCount = 10;
inline constexpr int kRangosPerTramo = 5;  // tramo 10 has 4: 46..49

// 8 or 14 as a bet count; nullopt for any other value.
std::optional<BetCount> betCountOf(int columns);

// The number a pair names: (tramo - 1) x 5 + rango, so tramo 10 holds 46..49 at rangos
// 1..4. nullopt for a pair that names none (tramo outside 1..10, rango outside 1..5, or
// rango 5 of tramo 10).
std::optional<int> numberNamed(ShownDraw::Pair pair);

// The pair that names `number` (1..49).
ShownDraw::Pair pairOfNumber(int number);

// Why a bet is not kept.
enum class BetRefusal {
  sheetFull,          // every column holds a bet already
  pairNamesNoNumber,  // a pair outside the sheet (never one the program draws)
  numberTwice,        // two pairs name the same number: equal tramos with equal rangos
};

class BetSheet {
 public:
  explicit BetSheet(BetCount count) : count_(count) {}

  // Keeps `bet` in the first free column, or says why not and changes nothing.
  std::optional<BetRefusal> keep(const Bet& bet);

  [[nodiscard]] BetCount count() const { return count_; }
  [[nodiscard]] int columns() const { return static_cast<int>(count_); }
  // The kept bets, column 1 first.
  [[nodiscard]] const std::vector<Bet>& bets() const { return bets_; }

 private:
  BetCount count_;
  std::vector<Bet> bets_;
};

}  // namespace trebolix
