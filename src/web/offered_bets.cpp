#include "web/offered_bets.hpp"

namespace trebolix {

OfferedBets offerBets(int columns, std::span<const Bet> bets) {
  OfferedBets offered{BetSheet(betCountOf(columns).value_or(BetCount::eight)), {}};
  offered.verdicts.reserve(bets.size());
  for (const Bet& bet : bets) {
    offered.verdicts.push_back(offered.sheet.keep(bet));
  }
  return offered;
}

}  // namespace trebolix
