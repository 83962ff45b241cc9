// What sheet.js calls: the bets it holds, offered to the sheet's rule (offered_bets.hpp),
// and the sheet drawn as SVG by the one writer (sheet_svg.hpp). It keeps nothing between
// calls and reads nothing of the program: the page holds the bets, and the program's
// draws and random source are never touched.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "sheet/sheet_svg.hpp"
#include "web/offered_bets.hpp"

namespace trebolix {
namespace {

// As sheet.js names them: "kept", "sheetFull", "pairNamesNoNumber", "numberTwice".
int verdictCode(const std::optional<BetRefusal>& verdict) {
  if (!verdict) {
    return 0;
  }
  switch (*verdict) {
    case BetRefusal::sheetFull:
      return 1;
    case BetRefusal::pairNamesNoNumber:
      return 2;
    case BetRefusal::numberTwice:
      return 3;
  }
  return 2;
}

}  // namespace
}  // namespace trebolix

extern "C" {

// The sheet of `columns` columns with `bets` bets offered to it in order; `pairs` holds
// each bet's six tramo/rango pairs as twelve numbers. Writes each bet's verdict into
// `verdicts` and returns the sheet's SVG, which the caller frees.
EMSCRIPTEN_KEEPALIVE char* trebolix_sheet(int columns, const int* pairs, int bets, int* verdicts) {
  using namespace trebolix;
  std::vector<Bet> offered(static_cast<std::size_t>(bets > 0 ? bets : 0));
  for (std::size_t b = 0; b < offered.size(); ++b) {
    for (std::size_t i = 0; i < offered[b].size(); ++i) {
      const int* pair = pairs + (b * offered[b].size() + i) * 2;
      offered[b][i] = {pair[0], pair[1]};
    }
  }
  const OfferedBets sheet = offerBets(columns, offered);
  for (std::size_t b = 0; b < sheet.verdicts.size(); ++b) {
    verdicts[b] = verdictCode(sheet.verdicts[b]);
  }
  const std::string svg = sheetSvg(sheet.sheet);
  char* text = static_cast<char*>(std::malloc(svg.size() + 1));
  if (text != nullptr) {
    std::memcpy(text, svg.c_str(), svg.size() + 1);
  }
  return text;
}

}  // extern "C"
