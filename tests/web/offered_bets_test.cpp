#include "web/offered_bets.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace trebolix {
namespace {

constexpr Bet kFirst{{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {10, 4}}};
constexpr Bet kSecond{{{6, 1}, {6, 2}, {7, 3}, {8, 4}, {9, 5}, {10, 1}}};
constexpr Bet kNumberTwice{{{3, 2}, {5, 1}, {3, 2}, {1, 1}, {9, 3}, {10, 4}}};
constexpr Bet kRango5OfTramo10{{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {10, 5}}};
constexpr Bet kNothingStored{};  // what the page offers for a stored value that is no bet

using Verdict = std::optional<BetRefusal>;

TEST(OfferedBetsTest, EachBetGoesThroughTheSheetsRuleAndARefusedOneTakesNoColumn) {
  struct Case {
    const char* name;
    int columns;
    std::vector<Bet> offered;
    int expectedColumns;
    std::vector<Verdict> expectedVerdicts;
    std::vector<Bet> expectedKept;
  };
  const std::vector<Case> cases = {
      {"nothing stored", 8, {}, 8, {}, {}},
      {"14 columns", 14, {kFirst}, 14, {std::nullopt}, {kFirst}},
      {"a column count the page never stores gives 8", 99, {kFirst}, 8, {std::nullopt}, {kFirst}},
      {"bets kept in order",
       8,
       {kSecond, kFirst},
       8,
       {std::nullopt, std::nullopt},
       {kSecond, kFirst}},
      {"an impossible bet between two is left out, and the next takes its column",
       8,
       {kFirst, kNumberTwice, kRango5OfTramo10, kNothingStored, kSecond},
       8,
       {std::nullopt, BetRefusal::numberTwice, BetRefusal::pairNamesNoNumber,
        BetRefusal::pairNamesNoNumber, std::nullopt},
       {kFirst, kSecond}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OfferedBets offered = offerBets(c.columns, c.offered);
    EXPECT_EQ(offered.sheet.columns(), c.expectedColumns);
    EXPECT_EQ(offered.verdicts, c.expectedVerdicts);
    EXPECT_EQ(offered.sheet.bets(), c.expectedKept);
  }
}

TEST(OfferedBetsTest, BetsBeyondTheLastColumnAreRefused) {
  const std::vector<Bet> nine(9, kFirst);
  const OfferedBets offered = offerBets(8, nine);
  EXPECT_EQ(offered.sheet.bets().size(), 8U);
  EXPECT_EQ(offered.verdicts.back(), BetRefusal::sheetFull);
  EXPECT_EQ(offerBets(14, nine).sheet.bets().size(), 9U);
}

}  // namespace
}  // namespace trebolix
