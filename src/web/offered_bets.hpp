// The page's sheet, made again from what the browser stores: the number of columns and
// the bets, each offered in turn to the sheet's one rule (BetSheet::keep). The store is
// the player's browser's and may have been damaged or edited by hand, so a bet the rule
// refuses is left out, and the verdicts say which; nothing stored can put on the sheet a
// bet the program could not have shown.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "sheet/bet_sheet.hpp"

namespace trebolix {

struct OfferedBets {
  BetSheet sheet;
  std::vector<std::optional<BetRefusal>> verdicts;  // one per bet offered, in order: nullopt
                                                    // when kept
};

// The sheet of `columns` columns (8 or 14; any other number gives 8) with `bets` offered
// to it, column 1 first. A refused bet leaves its column to the next bet kept.
OfferedBets offerBets(int columns, std::span<const Bet> bets);

}  // namespace trebolix
