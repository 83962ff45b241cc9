#include "sheet/sheet_drawing.hpp"

#include <cstddef>
#include <utility>

namespace trebolix {
namespace {

void addRow(std::vector<SheetLine>& lines, Stroke stroke, Span across, double y) {
  lines.push_back({stroke, {across.from, y}, {across.to, y}});
}
void addColumn(std::vector<SheetLine>& lines, Stroke stroke, double x, Span down) {
  lines.push_back({stroke, {x, down.from}, {x, down.to}});
}

std::vector<SheetLine> linesOf(const SheetLayout& layout) {
  const Span grid{layout.side.from, layout.columns.back().to};
  const Span numbers{layout.numberRows.front().from, layout.numberRows.back().to};
  const Span columns{layout.betNumberRow.from, numbers.to};
  const Span pairs{layout.pairHeadingRow.from, layout.pairRows.back().to};
  std::vector<SheetLine> lines;

  for (int number = 2; number <= kHighestNumber; ++number) {
    if (pairOfNumber(number).rango != 1) {
      addRow(lines, kLightLine, {layout.rangoLabels.from, grid.to},
             layout.numberRows[number - 1].from);
    }
  }
  for (std::size_t i = 1; i < layout.pairRows.size(); ++i) {
    addRow(lines, kLightLine, grid, layout.pairRows[i].from);
  }
  for (const auto& halves : layout.pairHalves) {
    addColumn(lines, kLightLine, halves[0].to, pairs);
  }
  addColumn(lines, kLightLine, layout.rangoLabels.from, {layout.numberHeadingRow.from, numbers.to});

  for (std::size_t c = 1; c < layout.columns.size(); ++c) {
    addColumn(lines, kGroupLine, layout.columns[c].from, columns);
  }
  addRow(lines, kGroupLine, grid, layout.pairHeadingRow.from);
  addRow(lines, kGroupLine, grid, layout.pairRows.front().from);
  addRow(lines, kGroupLine, grid, layout.numberHeadingRow.from);

  for (const Span& tramo : layout.tramoRows) {
    addRow(lines, kFrameLine, grid, tramo.from);
  }
  addRow(lines, kFrameLine, grid, columns.from);
  addRow(lines, kFrameLine, grid, columns.to);
  addColumn(lines, kFrameLine, grid.from, columns);
  addColumn(lines, kFrameLine, layout.side.to, columns);
  addColumn(lines, kFrameLine, grid.to, columns);
  return lines;
}

// A text centred on `x`, its digits centred on `row`.
SheetText centredIn(Span row, double x, double size, std::string text, std::string role,
                    bool bold = false) {
  return {std::move(text),
          std::move(role),
          {x, digitBaseline(row, size)},
          size,
          TextAnchor::middle,
          bold};
}

std::string countText(BetCount count) {
  return std::to_string(static_cast<int>(count)) + " apuestas";
}

std::vector<SheetText> headingOf(const SheetLayout& layout, BetCount count) {
  return {
      {.text = "Plantilla Bonoloto",
       .role = "titulo",
       .at = {layout.across.from, layout.titleBaseline},
       .size = layout.titleSize,
       .anchor = TextAnchor::start,
       .bold = true},
      {.text = countText(count),
       .role = "apuestas",
       .at = {layout.across.to, layout.titleBaseline},
       .size = layout.countSize,
       .anchor = TextAnchor::end},
      {.text = "Anota los 6 tramos (T) y rangos (R) en la primera columna libre y rodea sus 6 "
               "números, de arriba abajo.",
       .role = "instrucciones",
       .at = {layout.across.from, layout.instructionsBaseline},
       .size = layout.textSize,
       .anchor = TextAnchor::start},
  };
}

std::vector<SheetText> labelsOf(const SheetLayout& layout) {
  const double middle = layout.side.middle();
  const double size = layout.textSize;
  std::vector<SheetText> labels;
  labels.push_back(centredIn(layout.betNumberRow, middle, size, "Apuesta", "rotulo"));
  for (std::size_t i = 0; i < layout.pairRows.size(); ++i) {
    labels.push_back(
        centredIn(layout.pairRows[i], middle, size, std::to_string(i + 1), "rotulo-posicion"));
  }
  labels.push_back(
      centredIn(layout.numberHeadingRow, layout.tramoLabels.middle(), size, "Tramo", "rotulo"));
  labels.push_back(
      centredIn(layout.numberHeadingRow, layout.rangoLabels.middle(), size, "Rango", "rotulo"));
  for (int tramo = 1; tramo <= kTramoCount; ++tramo) {
    labels.push_back(centredIn(layout.tramoRows[tramo - 1], layout.tramoLabels.middle(),
                               layout.numberSize, std::to_string(tramo), "rotulo-tramo", true));
  }
  for (int number = 1; number <= kHighestNumber; ++number) {
    labels.push_back(centredIn(layout.numberRows[number - 1], layout.rangoLabels.middle(), size,
                               std::to_string(pairOfNumber(number).rango), "rotulo-rango"));
  }
  return labels;
}

ColumnDrawing columnOf(const SheetLayout& layout, std::size_t column, const Bet* bet) {
  const double middle = layout.columns[column].middle();
  const auto& halves = layout.pairHalves[column];
  ColumnDrawing drawing;
  drawing.bet = static_cast<int>(column) + 1;
  auto& texts = drawing.texts;
  texts.push_back(centredIn(layout.betNumberRow, middle, layout.numberSize,
                            std::to_string(drawing.bet), "apuesta", true));
  texts.push_back(
      centredIn(layout.pairHeadingRow, halves[0].middle(), layout.textSize, "T", "rotulo"));
  texts.push_back(
      centredIn(layout.pairHeadingRow, halves[1].middle(), layout.textSize, "R", "rotulo"));
  if (bet != nullptr) {
    for (std::size_t i = 0; i < bet->size(); ++i) {
      const Span row = layout.pairRows[i];
      texts.push_back(centredIn(row, halves[0].middle(), layout.pairSize,
                                std::to_string((*bet)[i].tramo), "tramo"));
      texts.push_back(centredIn(row, halves[1].middle(), layout.pairSize,
                                std::to_string((*bet)[i].rango), "rango"));
    }
  }
  for (int number = 1; number <= kHighestNumber; ++number) {
    texts.push_back(centredIn(layout.numberRows[number - 1], middle, layout.numberSize,
                              std::to_string(number), "numero"));
  }
  if (bet != nullptr) {
    for (const ShownDraw::Pair& pair : *bet) {
      const int number = numberNamed(pair).value_or(0);  // BetSheet keeps only bets that name six
      drawing.circles.push_back(
          {number, {middle, layout.numberRows[number - 1].middle()}, layout.circleRadius});
    }
  }
  return drawing;
}

// What a screen reader says of the sheet: how it is laid out, then each kept bet.
std::string description(const BetSheet& sheet) {
  std::string text = "Hoja para anotar " + countText(sheet.count()) +
                     " de Bonoloto, una por columna. En la cabeza de cada columna, el número "
                     "de la apuesta y sus 6 tramos (T) y rangos (R); debajo, los números del "
                     "1 al 49 en diez tramos de cinco rangos (el tramo 10 tiene del 46 al 49).";
  const auto& bets = sheet.bets();
  if (bets.empty()) {
    return text + " No hay apuestas anotadas.";
  }
  for (std::size_t c = 0; c < bets.size(); ++c) {
    text += " Apuesta " + std::to_string(c + 1) + ":";
    std::string numbers;
    for (std::size_t i = 0; i < bets[c].size(); ++i) {
      const ShownDraw::Pair& pair = bets[c][i];
      const std::string separator = i == 0 ? " " : ", ";
      text += separator + "tramo " + std::to_string(pair.tramo) + " rango " +
              std::to_string(pair.rango);
      numbers += separator + std::to_string(numberNamed(pair).value_or(0));
    }
    text += "; números rodeados:" + numbers + ".";
  }
  const int free = sheet.columns() - static_cast<int>(bets.size());
  if (free == 0) {
    return text + " No quedan columnas libres.";
  }
  const int firstFree = static_cast<int>(bets.size()) + 1;
  return text + (free == 1 ? " Columna libre: " + std::to_string(firstFree) + "."
                           : " Columnas libres: de la " + std::to_string(firstFree) + " a la " +
                                 std::to_string(sheet.columns()) + ".");
}

}  // namespace

std::string sheetTitle(BetCount count) {
  return "Plantilla Bonoloto: " + countText(count);
}

SheetDrawing sheetDrawing(const BetSheet& sheet) {
  const SheetLayout layout = sheetLayout(sheet.count());
  SheetDrawing drawing;
  drawing.page = layout.page;
  drawing.title = sheetTitle(sheet.count());
  drawing.description = description(sheet);
  drawing.lines = linesOf(layout);
  drawing.heading = headingOf(layout, sheet.count());
  drawing.labels = labelsOf(layout);
  const auto& bets = sheet.bets();
  for (std::size_t c = 0; c < layout.columns.size(); ++c) {
    drawing.columns.push_back(columnOf(layout, c, c < bets.size() ? &bets[c] : nullptr));
  }
  return drawing;
}

}  // namespace trebolix
