// The printed sheet as an SVG document: the elements of its drawing (sheet_drawing.hpp)
// written as SVG, each text with its class, each column a group that carries its bet's
// number (data-apuesta), each circle the number it goes around (data-numero), and the
// drawing's title and description for a screen reader.
#pragma once

#include <string>

#include "sheet/bet_sheet.hpp"

namespace trebolix {

// The whole document, from "<svg" to "</svg>": a page of legal size (sheetLayout).
std::string sheetSvg(const BetSheet& sheet);

}  // namespace trebolix
