#include "sheet/sheet_layout.hpp"

#include <algorithm>

namespace trebolix {
namespace {

// Printers leave up to about 6 mm of every edge blank; 10 mm leaves room for that and for
// a sheet fed slightly askew.
constexpr double kMargin = 10;

// A legal page centred on oficio paper loses this much at its top and at its bottom.
constexpr double kCentredOverhang = (kLegalPaper.height - kOficioPaper.height) / 2;

// The frame's lines are drawn this far inside the margins, so that their width stays inside.
constexpr double kFrameInset = 0.5;

constexpr double kSideWidth = 22;
constexpr double kBetNumberRowHeight = 6;
constexpr double kPairHeadingRowHeight = 4.5;
constexpr double kPairRowHeight = 5.5;
constexpr double kNumberHeadingRowHeight = 5;
constexpr double kNumberRowHeight = 4.75;

}  // namespace

double digitBaseline(Span row, double fontSize) {
  // Digits stand about 0.73 em tall on the baseline.
  return row.middle() + 0.365 * fontSize;
}

SheetLayout sheetLayout(BetCount count) {
  SheetLayout layout;
  layout.across = {kMargin, std::min(kLegalPaper.width, kOficioPaper.width) - kMargin};
  layout.down = {kCentredOverhang + kMargin, kOficioPaper.height - kMargin};

  layout.titleBaseline = layout.down.from + layout.titleSize;
  layout.instructionsBaseline = layout.down.from + 11.5;

  const Span grid{layout.across.from + kFrameInset, layout.across.to - kFrameInset};
  layout.side = {grid.from, grid.from + kSideWidth};
  layout.tramoLabels = {layout.side.from, layout.side.middle()};
  layout.rangoLabels = {layout.side.middle(), layout.side.to};
  const int columns = static_cast<int>(count);
  const double columnWidth = (grid.to - layout.side.to) / columns;
  for (int c = 0; c < columns; ++c) {
    const Span column{layout.side.to + c * columnWidth, layout.side.to + (c + 1) * columnWidth};
    layout.columns.push_back(column);
    layout.pairHalves.push_back(
        {Span{column.from, column.middle()}, Span{column.middle(), column.to}});
  }

  double y = layout.down.from + 14.5;
  const auto nextRow = [&y](double height) {
    const Span row{y, y + height};
    y += height;
    return row;
  };
  layout.betNumberRow = nextRow(kBetNumberRowHeight);
  layout.pairHeadingRow = nextRow(kPairHeadingRowHeight);
  for (Span& row : layout.pairRows) {
    row = nextRow(kPairRowHeight);
  }
  layout.numberHeadingRow = nextRow(kNumberHeadingRowHeight);
  for (Span& row : layout.numberRows) {
    row = nextRow(kNumberRowHeight);
  }
  for (int tramo = 1; tramo <= kTramoCount; ++tramo) {
    const int first = (tramo - 1) * kRangosPerTramo + 1;
    const int last = std::min(first + kRangosPerTramo - 1, kHighestNumber);
    layout.tramoRows[tramo - 1] = {layout.numberRows[first - 1].from,
                                   layout.numberRows[last - 1].to};
  }

  // A little wider than the row, as a hand-drawn circle around two digits.
  layout.circleRadius = std::min(kNumberRowHeight, columnWidth) * 0.52;
  return layout;
}

}  // namespace trebolix
