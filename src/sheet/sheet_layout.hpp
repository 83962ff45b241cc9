// Where everything on the printed sheet goes, in millimetres from the top left corner of
// its page. The page is legal paper; everything drawn keeps a margin from every edge of
// both legal and oficio paper, whether the printer puts the page at the top of an oficio
// sheet or centres it there, so the sheet prints whole on either without scaling.
//
// From the top: the title and the count of bets, a line of instructions, then the grid.
// Its side holds the labels; each column is one bet: its number, the six tramo/rango
// pairs (T and R), then the numbers 1..49 down the column, a row each, grouped by tramo.
#pragma once

#include <array>
#include <vector>

#include "sheet/bet_sheet.hpp"

namespace trebolix {

struct Paper {
  double width = 0;  // mm
  double height = 0;
};
inline constexpr Paper kLegalPaper{215.9, 355.6};  // 8.5 x 14 in
inline constexpr Paper kOficioPaper{216.0, 330.0};

// From `from` to `to` along one axis, in mm.
struct Span {
  double from = 0;
  double to = 0;
  [[nodiscard]] double middle() const { return (from + to) / 2; }
};

struct SheetLayout {
  Paper page = kLegalPaper;
  Span across;  // everything drawn lies within these two spans
  Span down;

  double titleBaseline = 0;
  double instructionsBaseline = 0;

  Span side;                  // the labels, left of the columns
  Span tramoLabels;           // the side's two parts: the tramo of each group of rows
  Span rangoLabels;           // and the rango of each row
  std::vector<Span> columns;  // one per bet, column 1 first
  // Each column's two halves under "T" and "R", where a pair's tramo and rango go.
  std::vector<std::array<Span, 2>> pairHalves;

  Span betNumberRow;                              // "Apuesta" and each column's number
  Span pairHeadingRow;                            // "T" and "R"
  std::array<Span, 6> pairRows{};                 // the six pairs, position 1 first
  Span numberHeadingRow;                          // "Tramo" and "Rango" over the side
  std::array<Span, kHighestNumber> numberRows{};  // numberRows[n - 1]: the row of n
  std::array<Span, kTramoCount> tramoRows{};      // the rows of each tramo together

  // Font sizes in mm; 8 pt is 2.82 mm.
  double titleSize = 5.6;
  double countSize = 4.2;
  double textSize = 2.9;    // instructions and labels
  double numberSize = 3.2;  // the numbers to circle
  double pairSize = 3.5;    // a kept bet's tramos and rangos
  double circleRadius = 0;  // around a kept bet's number
};

SheetLayout sheetLayout(BetCount count);

// The baseline that centres digits of `fontSize` on `row`.
double digitBaseline(Span row, double fontSize);

}  // namespace trebolix
