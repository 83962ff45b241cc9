#include "sheet/sheet_svg.hpp"

#include <cmath>
#include <cstddef>

#include "sheet/sheet_layout.hpp"

namespace trebolix {
namespace {

// A length in mm as the document gives it: at most two decimals, whatever the locale.
std::string mm(double value) {
  const long hundredths = std::lround(value * 100);
  std::string text = std::to_string(hundredths / 100);
  const long fraction = hundredths % 100;
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) {
      text += static_cast<char>('0' + fraction % 10);
    }
  }
  return text;
}

// Lines in three strengths: light enough to write on, the groups, and the frame.
constexpr const char* kLightLines = R"(<g stroke="#bdbdbd" stroke-width="0.15">)";
constexpr const char* kGroupLines = R"(<g stroke="#8c8c8c" stroke-width="0.25">)";
constexpr const char* kFrameLines = R"(<g stroke="#4d4d4d" stroke-width="0.4">)";

void addLine(std::string& svg, double x1, double y1, double x2, double y2) {
  svg += "<line x1=\"" + mm(x1) + "\" y1=\"" + mm(y1) + "\" x2=\"" + mm(x2) + "\" y2=\"" + mm(y2) +
         "\"/>\n";
}

void addRow(std::string& svg, Span across, double y) {
  addLine(svg, across.from, y, across.to, y);
}
void addColumn(std::string& svg, double x, Span down) {
  addLine(svg, x, down.from, x, down.to);
}

// A text centred on `x` (the enclosing group's anchor) unless its attributes say otherwise.
void addText(std::string& svg, const char* textClass, double x, double y,
             const std::string& content, const std::string& attributes = "") {
  svg += std::string("<text class=\"") + textClass + "\" x=\"" + mm(x) + "\" y=\"" + mm(y) + "\"" +
         attributes + ">" + content + "</text>\n";
}

std::string fontSize(double size) {
  return " font-size=\"" + mm(size) + "\"";
}

void addLines(std::string& svg, const SheetLayout& layout) {
  const Span grid{layout.side.from, layout.columns.back().to};
  const Span numbers{layout.numberRows.front().from, layout.numberRows.back().to};
  const Span columns{layout.betNumberRow.from, numbers.to};
  const Span pairs{layout.pairHeadingRow.from, layout.pairRows.back().to};

  svg += kLightLines;
  svg += '\n';
  for (int number = 2; number <= kHighestNumber; ++number) {
    if (pairOfNumber(number).rango != 1) {
      addRow(svg, {layout.rangoLabels.from, grid.to}, layout.numberRows[number - 1].from);
    }
  }
  for (std::size_t i = 1; i < layout.pairRows.size(); ++i) {
    addRow(svg, grid, layout.pairRows[i].from);
  }
  for (const auto& halves : layout.pairHalves) {
    addColumn(svg, halves[0].to, pairs);
  }
  addColumn(svg, layout.rangoLabels.from, {layout.numberHeadingRow.from, numbers.to});
  svg += "</g>\n";

  svg += kGroupLines;
  svg += '\n';
  for (std::size_t c = 1; c < layout.columns.size(); ++c) {
    addColumn(svg, layout.columns[c].from, columns);
  }
  addRow(svg, grid, layout.pairHeadingRow.from);
  addRow(svg, grid, layout.pairRows.front().from);
  addRow(svg, grid, layout.numberHeadingRow.from);
  svg += "</g>\n";

  svg += kFrameLines;
  svg += '\n';
  for (std::size_t t = 0; t < layout.tramoRows.size(); ++t) {
    addRow(svg, grid, layout.tramoRows[t].from);
  }
  addRow(svg, grid, columns.from);
  addRow(svg, grid, columns.to);
  addColumn(svg, grid.from, columns);
  addColumn(svg, layout.side.to, columns);
  addColumn(svg, grid.to, columns);
  svg += "</g>\n";
}

void addSideLabels(std::string& svg, const SheetLayout& layout) {
  svg += "<g text-anchor=\"middle\"" + fontSize(layout.textSize) + ">\n";
  const double middle = layout.side.middle();
  addText(svg, "rotulo", middle, digitBaseline(layout.betNumberRow, layout.textSize), "Apuesta");
  for (std::size_t i = 0; i < layout.pairRows.size(); ++i) {
    addText(svg, "rotulo-posicion", middle, digitBaseline(layout.pairRows[i], layout.textSize),
            std::to_string(i + 1));
  }
  const double headingBaseline = digitBaseline(layout.numberHeadingRow, layout.textSize);
  addText(svg, "rotulo", layout.tramoLabels.middle(), headingBaseline, "Tramo");
  addText(svg, "rotulo", layout.rangoLabels.middle(), headingBaseline, "Rango");
  for (int tramo = 1; tramo <= kTramoCount; ++tramo) {
    addText(svg, "rotulo-tramo", layout.tramoLabels.middle(),
            digitBaseline(layout.tramoRows[tramo - 1], layout.numberSize), std::to_string(tramo),
            fontSize(layout.numberSize) + " font-weight=\"bold\"");
  }
  for (int number = 1; number <= kHighestNumber; ++number) {
    addText(svg, "rotulo-rango", layout.rangoLabels.middle(),
            digitBaseline(layout.numberRows[number - 1], layout.textSize),
            std::to_string(pairOfNumber(number).rango));
  }
  svg += "</g>\n";
}

void addBetColumn(std::string& svg, const SheetLayout& layout, std::size_t column, const Bet* bet) {
  const Span across = layout.columns[column];
  const auto& halves = layout.pairHalves[column];
  svg += "<g class=\"columna\" data-apuesta=\"" + std::to_string(column + 1) +
         "\" text-anchor=\"middle\"" + fontSize(layout.numberSize) + ">\n";
  addText(svg, "apuesta", across.middle(), digitBaseline(layout.betNumberRow, layout.numberSize),
          std::to_string(column + 1), " font-weight=\"bold\"");
  const double headingBaseline = digitBaseline(layout.pairHeadingRow, layout.textSize);
  addText(svg, "rotulo", halves[0].middle(), headingBaseline, "T", fontSize(layout.textSize));
  addText(svg, "rotulo", halves[1].middle(), headingBaseline, "R", fontSize(layout.textSize));
  if (bet != nullptr) {
    for (std::size_t i = 0; i < bet->size(); ++i) {
      const double baseline = digitBaseline(layout.pairRows[i], layout.pairSize);
      const std::string size = fontSize(layout.pairSize);
      addText(svg, "tramo", halves[0].middle(), baseline, std::to_string((*bet)[i].tramo), size);
      addText(svg, "rango", halves[1].middle(), baseline, std::to_string((*bet)[i].rango), size);
    }
  }
  for (int number = 1; number <= kHighestNumber; ++number) {
    addText(svg, "numero", across.middle(),
            digitBaseline(layout.numberRows[number - 1], layout.numberSize),
            std::to_string(number));
  }
  if (bet != nullptr) {
    svg += "<g fill=\"none\" stroke=\"#000\" stroke-width=\"0.35\">\n";
    for (const ShownDraw::Pair& pair : *bet) {
      const int number = numberNamed(pair).value_or(0);  // BetSheet keeps only bets that name six
      svg += "<circle data-numero=\"" + std::to_string(number) + "\" cx=\"" + mm(across.middle()) +
             "\" cy=\"" + mm(layout.numberRows[number - 1].middle()) + "\" r=\"" +
             mm(layout.circleRadius) + "\"/>\n";
    }
    svg += "</g>\n";
  }
  svg += "</g>\n";
}

std::string countText(BetCount count) {
  return std::to_string(static_cast<int>(count)) + " apuestas";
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

std::string sheetSvg(const BetSheet& sheet) {
  const SheetLayout layout = sheetLayout(sheet.count());
  const std::string width = mm(layout.page.width);
  const std::string height = mm(layout.page.height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width +
                    "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + " " + height +
                    "\" role=\"img\" aria-labelledby=\"plantilla-titulo plantilla-descripcion\">\n";
  svg += "<title id=\"plantilla-titulo\">" + sheetTitle(sheet.count()) + "</title>\n";
  svg += "<desc id=\"plantilla-descripcion\">" + description(sheet) + "</desc>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>\n";

  svg += "<g fill=\"none\" stroke-linecap=\"square\">\n";
  addLines(svg, layout);
  svg += "</g>\n";

  svg += "<g fill=\"#000\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\">\n";
  addText(svg, "titulo", layout.across.from, layout.titleBaseline, "Plantilla Bonoloto",
          fontSize(layout.titleSize) + " font-weight=\"bold\"");
  addText(svg, "apuestas", layout.across.to, layout.titleBaseline, countText(sheet.count()),
          fontSize(layout.countSize) + " text-anchor=\"end\"");
  addText(svg, "instrucciones", layout.across.from, layout.instructionsBaseline,
          "Anota los 6 tramos (T) y rangos (R) en la primera columna libre y rodea sus 6 "
          "números, de arriba abajo.",
          fontSize(layout.textSize));
  addSideLabels(svg, layout);
  const auto& bets = sheet.bets();
  for (std::size_t c = 0; c < layout.columns.size(); ++c) {
    addBetColumn(svg, layout, c, c < bets.size() ? &bets[c] : nullptr);
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace trebolix
