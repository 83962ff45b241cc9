#include "sheet/bet_sheet.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace trebolix {
namespace {

TEST(BetSheetTest, APairNamesTheNumberOfItsTramoAndRango) {
  struct Case {
    ShownDraw::Pair pair;
    std::optional<int> number;
  };
  const Case cases[] = {
      {{1, 1}, 1},
      {{1, 5}, 5},
      {{2, 1}, 6},
      {{3, 2}, 12},
      {{9, 5}, 45},
      {{10, 1}, 46},
      {{10, 4}, 49},            // tramo 10 holds 46..49 at rangos 1..4
      {{10, 5}, std::nullopt},  // there is no 50
      {{0, 1}, std::nullopt},
      {{11, 1}, std::nullopt},
      {{3, 0}, std::nullopt},
      {{3, 6}, std::nullopt},
      {{-1, 3}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberNamed(c.pair), c.number)
        << "tramo " << c.pair.tramo << " rango " << c.pair.rango;
  }
  for (int number = 1; number <= kHighestNumber; ++number) {
    EXPECT_EQ(numberNamed(pairOfNumber(number)), number);
  }
}

TEST(BetSheetTest, KeepsBetsInTheFirstFreeColumnUntilTheSheetIsFull) {
  for (const BetCount count : {BetCount::eight, BetCount::fourteen}) {
    BetSheet sheet(count);
    for (int c = 1; c <= sheet.columns(); ++c) {
      // Equal tramos are fine while their rangos differ.
      const Bet bet{{{1, 1}, {1, 2}, {3, c % 5 + 1}, {5, 4}, {8, 1}, {10, 4}}};
      ASSERT_EQ(sheet.keep(bet), std::nullopt) << "column " << c;
      ASSERT_EQ(sheet.bets().size(), static_cast<std::size_t>(c));
      EXPECT_EQ(sheet.bets().back(), bet);
    }
    const auto full = sheet.bets();
    EXPECT_EQ(sheet.keep({{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}}}),
              BetRefusal::sheetFull);
    // A full sheet says so before it looks at the bet.
    EXPECT_EQ(sheet.keep({{{1, 1}, {1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 1}}}),
              BetRefusal::sheetFull);
    EXPECT_EQ(sheet.bets(), full);
  }
}

TEST(BetSheetTest, RefusesABetThatNamesANumberTwiceOrNamesNone) {
  struct Case {
    Bet bet;
    BetRefusal refusal;
  };
  const Case cases[] = {
      {{{{2, 3}, {2, 3}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}}, BetRefusal::numberTwice},
      {{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {10, 4}, {10, 4}}}, BetRefusal::numberTwice},
      {{{{7, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 2}}}, BetRefusal::numberTwice},
      {{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {10, 5}}}, BetRefusal::pairNamesNoNumber},
      {{{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}, BetRefusal::pairNamesNoNumber},
  };
  for (const Case& c : cases) {
    BetSheet sheet(BetCount::eight);
    const Bet kept{{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 1}}};
    ASSERT_EQ(sheet.keep(kept), std::nullopt);
    EXPECT_EQ(sheet.keep(c.bet), c.refusal);
    EXPECT_EQ(sheet.bets(), std::vector<Bet>{kept}) << "a refused bet changes nothing";
  }
}

TEST(BetSheetTest, HoldsEightOrFourteenBets) {
  EXPECT_EQ(betCountOf(8), BetCount::eight);
  EXPECT_EQ(betCountOf(14), BetCount::fourteen);
  for (const int other : {0, 7, 9, 13, 15, -8}) {
    EXPECT_EQ(betCountOf(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace trebolix
