// The printed sheet as an SVG document, drawn from the bets kept on it: black on white,
// light lines to write on, every number of every column, and for each kept bet its pairs
// at the head of its column and a circle, carrying data-numero, around each of its six
// numbers. A title and a description say the same for a screen reader.
#pragma once

#include <string>

#include "sheet/bet_sheet.hpp"

namespace trebolix {

// The whole document, from "<svg" to "</svg>": a page of legal size (sheetLayout).
std::string sheetSvg(const BetSheet& sheet);

// "Plantilla Bonoloto: 8 apuestas": the document's title.
std::string sheetTitle(BetCount count);

}  // namespace trebolix
