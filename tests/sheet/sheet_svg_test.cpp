// The sheet as its SVG draws it, read back from the document: where each number, label,
// pair and circle lands, that everything fits the paper, and that the document writes
// every element of the sheet's drawing, which the PDF paints too.
#include "sheet/sheet_svg.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "sheet/sheet_drawing.hpp"
#include "sheet/svg_reading.hpp"

namespace trebolix {
namespace {

using test::elementsOf;
using test::SvgElement;
using test::svgElements;

constexpr double kEightPoints = 8 * 25.4 / 72;  // mm
constexpr BetCount kCounts[] = {BetCount::eight, BetCount::fourteen};

std::string describe(const SvgElement& element) {
  std::string text = "<" + element.name;
  for (const auto& [key, value] : element.attributes) {
    text += " " + key + "=\"" + value + "\"";
  }
  return text + ">" + element.text;
}

// The texts of one class in one column, top to bottom.
std::vector<SvgElement> columnTexts(const std::vector<SvgElement>& elements,
                                    const std::string& textClass, int column) {
  std::vector<SvgElement> texts;
  for (const SvgElement& text : elementsOf(elements, "text", textClass)) {
    if (text.attribute("data-apuesta") == std::to_string(column)) {
      texts.push_back(text);
    }
  }
  std::sort(texts.begin(), texts.end(),
            [](const SvgElement& a, const SvgElement& b) { return a.number("y") < b.number("y"); });
  return texts;
}

std::vector<std::string> textsOf(const std::vector<SvgElement>& elements) {
  std::vector<std::string> texts;
  for (const SvgElement& element : elements) {
    texts.push_back(element.text);
  }
  return texts;
}

// The one of `candidates` whose baseline is nearest `y`.
const SvgElement& nearestInY(const std::vector<SvgElement>& candidates, double y) {
  return *std::min_element(candidates.begin(), candidates.end(),
                           [y](const SvgElement& a, const SvgElement& b) {
                             return std::abs(a.number("y") - y) < std::abs(b.number("y") - y);
                           });
}

TEST(SheetSvgTest, EveryColumnHoldsEveryNumberAtItsTramoAndRango) {
  for (const BetCount count : kCounts) {
    const auto elements = svgElements(sheetSvg(BetSheet(count)));
    const int columns = static_cast<int>(count);
    const auto betNumbers = elementsOf(elements, "text", "apuesta");
    const auto tramoLabels = elementsOf(elements, "text", "rotulo-tramo");
    const auto rangoLabels = elementsOf(elements, "text", "rotulo-rango");
    ASSERT_EQ(betNumbers.size(), static_cast<std::size_t>(columns));
    ASSERT_EQ(textsOf(tramoLabels),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    ASSERT_EQ(rangoLabels.size(), 49u);

    // Each rango label belongs to the tramo label nearest it: five each, four in tramo 10.
    std::vector<int> rangosPerTramo(10);
    for (const SvgElement& rango : rangoLabels) {
      ++rangosPerTramo.at(std::stoi(nearestInY(tramoLabels, rango.number("y")).text) - 1);
    }
    EXPECT_EQ(rangosPerTramo, (std::vector<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 4}));

    for (int c = 1; c <= columns; ++c) {
      const SvgElement& betNumber = betNumbers[c - 1];
      EXPECT_EQ(betNumber.text, std::to_string(c));
      const auto numbers = columnTexts(elements, "numero", c);
      ASSERT_EQ(numbers.size(), 49u) << "column " << c;
      for (int n = 1; n <= 49; ++n) {
        const SvgElement& number = numbers[n - 1];
        EXPECT_EQ(number.text, std::to_string(n)) << "column " << c << ", row " << n;
        EXPECT_EQ(number.number("x"), betNumber.number("x")) << describe(number);
        // Tramo t holds (t - 1) x 5 + 1 .. (t - 1) x 5 + 5 at rangos 1..5.
        EXPECT_EQ(nearestInY(tramoLabels, number.number("y")).text, std::to_string((n + 4) / 5))
            << "tramo of " << n << " in column " << c;
        EXPECT_EQ(nearestInY(rangoLabels, number.number("y")).text, std::to_string((n - 1) % 5 + 1))
            << "rango of " << n << " in column " << c;
      }
    }
    EXPECT_TRUE(elementsOf(elements, "circle").empty()) << "an empty sheet circles nothing";
    EXPECT_TRUE(elementsOf(elements, "text", "tramo").empty()) << "nor shows a pair";
  }
}

struct KeptBet {
  Bet bet;
  std::set<int> numbers;  // what the bet's column circles
};

void expectColumnsShowTheirBets(const BetSheet& sheet, const std::vector<KeptBet>& kept) {
  const auto elements = svgElements(sheetSvg(sheet));
  const auto betNumbers = elementsOf(elements, "text", "apuesta");
  const auto circles = elementsOf(elements, "circle");
  for (int c = 1; c <= sheet.columns(); ++c) {
    SCOPED_TRACE("column " + std::to_string(c));
    const double x = betNumbers.at(c - 1).number("x");
    const auto numbers = columnTexts(elements, "numero", c);
    std::set<int> circled;
    for (const SvgElement& circle : circles) {
      if (circle.attribute("data-apuesta") != std::to_string(c)) {
        continue;
      }
      const int number = std::stoi(circle.attribute("data-numero"));
      EXPECT_TRUE(circled.insert(number).second) << number << " circled twice";
      EXPECT_EQ(circle.number("cx"), x) << describe(circle);
      // Around its number: the one nearest the circle's centre, and no other within it.
      EXPECT_EQ(nearestInY(numbers, circle.number("cy")).text, std::to_string(number))
          << describe(circle);
      EXPECT_LT(circle.number("r"), 4.75 / 2 + 0.5) << "reaches the next row";
      EXPECT_GE(circle.number("r"), 1.8) << "too small to circle a number";
    }
    const auto tramos = columnTexts(elements, "tramo", c);
    const auto rangos = columnTexts(elements, "rango", c);
    if (c > static_cast<int>(kept.size())) {
      EXPECT_TRUE(circled.empty());
      EXPECT_TRUE(tramos.empty() && rangos.empty());
      continue;
    }
    EXPECT_EQ(circled, kept[c - 1].numbers);
    ASSERT_EQ(tramos.size(), 6u);
    ASSERT_EQ(rangos.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(tramos[i].text, std::to_string(kept[c - 1].bet[i].tramo)) << "pair " << i + 1;
      EXPECT_EQ(rangos[i].text, std::to_string(kept[c - 1].bet[i].rango)) << "pair " << i + 1;
      EXPECT_EQ(tramos[i].number("y"), rangos[i].number("y")) << "pair " << i + 1;
      EXPECT_LT(tramos[i].number("x"), x);
      EXPECT_GT(rangos[i].number("x"), x);
    }
  }
}

TEST(SheetSvgTest, FilledColumnsCircleExactlyTheNumbersOfTheirPairs) {
  const std::vector<KeptBet> kept = {
      {{{{1, 2}, {3, 1}, {3, 4}, {6, 5}, {9, 1}, {10, 4}}}, {2, 11, 14, 30, 41, 49}},
      {{{{2, 1}, {2, 2}, {5, 3}, {7, 5}, {8, 2}, {10, 1}}}, {6, 7, 23, 35, 37, 46}},
      {{{{1, 5}, {4, 4}, {4, 5}, {6, 1}, {8, 3}, {9, 5}}}, {5, 19, 20, 26, 38, 45}},
  };
  BetSheet sheet(BetCount::eight);
  for (const KeptBet& bet : kept) {
    ASSERT_EQ(sheet.keep(bet.bet), std::nullopt);
  }
  expectColumnsShowTheirBets(sheet, kept);
}

// A sheet with every column filled, a different bet in each.
BetSheet fullSheet(BetCount count, std::vector<KeptBet>* kept = nullptr) {
  BetSheet sheet(count);
  for (int c = 1; c <= sheet.columns(); ++c) {
    KeptBet bet;
    int i = 0;
    for (const int tramo : {1, 2, 4, 6, 8, 10}) {
      const int rango = (c + tramo) % 4 + 1;
      bet.bet[i++] = {tramo, rango};
      bet.numbers.insert((tramo - 1) * 5 + rango);
    }
    EXPECT_EQ(sheet.keep(bet.bet), std::nullopt);
    if (kept != nullptr) {
      kept->push_back(bet);
    }
  }
  return sheet;
}

TEST(SheetSvgTest, AFullSheetOfFourteenCirclesEachColumnsOwnNumbers) {
  std::vector<KeptBet> kept;
  const BetSheet sheet = fullSheet(BetCount::fourteen, &kept);
  expectColumnsShowTheirBets(sheet, kept);
}

// Where an element leaves ink on the page, in mm. A text's width is estimated from its
// characters at 0.62 em each, more than DejaVu Sans's digits and most of its letters take.
struct Extent {
  double left, top, right, bottom;
};

std::size_t characters(const std::string& utf8) {
  return std::count_if(utf8.begin(), utf8.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

Extent extentOf(const SvgElement& element) {
  const std::string strokeWidth = element.attribute("stroke-width");
  const double halfStroke = strokeWidth.empty() ? 0 : std::stod(strokeWidth) / 2;
  if (element.name == "line") {
    return {std::min(element.number("x1"), element.number("x2")) - halfStroke,
            std::min(element.number("y1"), element.number("y2")) - halfStroke,
            std::max(element.number("x1"), element.number("x2")) + halfStroke,
            std::max(element.number("y1"), element.number("y2")) + halfStroke};
  }
  if (element.name == "circle") {
    const double r = element.number("r") + halfStroke;
    return {element.number("cx") - r, element.number("cy") - r, element.number("cx") + r,
            element.number("cy") + r};
  }
  if (element.name == "text") {
    const double size = element.number("font-size");
    const double width = characters(element.text) * 0.62 * size;
    const std::string anchor = element.attribute("text-anchor");
    const double x = element.number("x");
    const double left = anchor == "middle" ? x - width / 2 : anchor == "end" ? x - width : x;
    return {left, element.number("y") - 0.95 * size, left + width,
            element.number("y") + 0.25 * size};
  }
  ADD_FAILURE() << "no extent for " << describe(element);
  return {};
}

TEST(SheetSvgTest, FitsLegalAndOficioPaperWithTenMillimetresToSpare) {
  // The page is legal; printed on oficio it lands at the sheet's top or centred on it.
  struct Paper {
    const char* how;
    Extent edges;  // in the page's coordinates
  };
  const Paper papers[] = {
      {"legal", {0, 0, 215.9, 355.6}},
      {"oficio, page at the top", {0, 0, 216, 330}},
      {"oficio, page centred", {-0.05, 12.8, 215.95, 342.8}},
  };
  constexpr double kMargin = 10;
  for (const BetCount count : kCounts) {
    for (const BetSheet& sheet : {BetSheet(count), fullSheet(count)}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(count)) + " columns, " +
                   std::to_string(sheet.bets().size()) + " kept");
      const auto elements = svgElements(sheetSvg(sheet));
      const SvgElement& svg = elements.at(0);
      ASSERT_EQ(svg.name, "svg");
      EXPECT_EQ(svg.attribute("width"), "215.9mm");
      EXPECT_EQ(svg.attribute("height"), "355.6mm");
      EXPECT_EQ(svg.attribute("viewBox"), "0 0 215.9 355.6");
      int drawn = 0;
      for (const SvgElement& element : elements) {
        if (element.name != "line" && element.name != "circle" && element.name != "text") {
          continue;
        }
        ++drawn;
        const Extent ink = extentOf(element);
        for (const Paper& paper : papers) {
          EXPECT_TRUE(
              ink.left >= paper.edges.left + kMargin && ink.right <= paper.edges.right - kMargin &&
              ink.top >= paper.edges.top + kMargin && ink.bottom <= paper.edges.bottom - kMargin)
              << paper.how << ": " << describe(element);
        }
      }
      EXPECT_GT(drawn, 49 * static_cast<int>(count));
    }
  }
}

// "#rrggbb" as its three channels.
std::vector<int> channels(const std::string& colour) {
  if (colour.size() == 4) {  // "#rgb"
    return {std::stoi(colour.substr(1, 1), nullptr, 16) * 17,
            std::stoi(colour.substr(2, 1), nullptr, 16) * 17,
            std::stoi(colour.substr(3, 1), nullptr, 16) * 17};
  }
  return {std::stoi(colour.substr(1, 2), nullptr, 16), std::stoi(colour.substr(3, 2), nullptr, 16),
          std::stoi(colour.substr(5, 2), nullptr, 16)};
}

TEST(SheetSvgTest, PrintsBlackOnWhiteWithLightLinesAndTextOfAtLeastEightPoints) {
  const auto elements = svgElements(sheetSvg(fullSheet(BetCount::fourteen)));
  const auto rects = elementsOf(elements, "rect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(channels(rects[0].attribute("fill")), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(rects[0].attribute("width"), "215.9");
  EXPECT_EQ(rects[0].attribute("height"), "355.6");
  EXPECT_EQ(elements.at(3).name, "rect") << "the white page comes first, under everything";

  for (const SvgElement& text : elementsOf(elements, "text")) {
    EXPECT_EQ(channels(text.attribute("fill")), (std::vector<int>{0, 0, 0})) << describe(text);
    EXPECT_GE(text.number("font-size"), kEightPoints) << describe(text);
  }
  for (const SvgElement& circle : elementsOf(elements, "circle")) {
    EXPECT_EQ(circle.attribute("fill"), "none");
    EXPECT_EQ(channels(circle.attribute("stroke")), (std::vector<int>{0, 0, 0}));
  }
  // Lines in greys, thin enough to write over.
  for (const SvgElement& line : elementsOf(elements, "line")) {
    const auto rgb = channels(line.attribute("stroke"));
    EXPECT_TRUE(rgb[0] == rgb[1] && rgb[1] == rgb[2] && rgb[0] >= 0x40) << describe(line);
    EXPECT_LE(line.number("stroke-width"), 0.4) << describe(line);
  }
}

// The texts of a drawing in the order the document writes them, each with its column
// (0 for none).
std::vector<std::pair<int, SheetText>> textsInOrder(const SheetDrawing& drawing) {
  std::vector<std::pair<int, SheetText>> texts;
  for (const auto* part : {&drawing.heading, &drawing.labels}) {
    for (const SheetText& text : *part) {
      texts.emplace_back(0, text);
    }
  }
  for (const ColumnDrawing& column : drawing.columns) {
    for (const SheetText& text : column.texts) {
      texts.emplace_back(column.bet, text);
    }
  }
  return texts;
}

TEST(SheetSvgTest, WritesEveryElementOfTheDrawingWhereTheDrawingPutsIt) {
  constexpr double kWritten = 0.0051;  // lengths are written rounded to a hundredth of a mm
  for (const BetSheet& sheet : {BetSheet(BetCount::eight), fullSheet(BetCount::fourteen)}) {
    SCOPED_TRACE(std::to_string(sheet.columns()) + " columns");
    const SheetDrawing drawing = sheetDrawing(sheet);
    const auto elements = svgElements(sheetSvg(sheet));
    EXPECT_EQ(elements.at(1).text, drawing.title);
    EXPECT_EQ(elements.at(2).text, drawing.description);

    const auto lines = elementsOf(elements, "line");
    ASSERT_EQ(lines.size(), drawing.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const SheetLine& line = drawing.lines[i];
      EXPECT_NEAR(lines[i].number("x1"), line.from.x, kWritten) << describe(lines[i]);
      EXPECT_NEAR(lines[i].number("y1"), line.from.y, kWritten) << describe(lines[i]);
      EXPECT_NEAR(lines[i].number("x2"), line.to.x, kWritten) << describe(lines[i]);
      EXPECT_NEAR(lines[i].number("y2"), line.to.y, kWritten) << describe(lines[i]);
      EXPECT_EQ(channels(lines[i].attribute("stroke")),
                (std::vector<int>{line.stroke.grey, line.stroke.grey, line.stroke.grey}))
          << describe(lines[i]);
      EXPECT_NEAR(lines[i].number("stroke-width"), line.stroke.width, kWritten);
      EXPECT_EQ(lines[i].attribute("stroke-linecap"), "square");
    }

    const auto texts = elementsOf(elements, "text");
    const auto expectedTexts = textsInOrder(drawing);
    ASSERT_EQ(texts.size(), expectedTexts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto& [column, text] = expectedTexts[i];
      const SvgElement& written = texts[i];
      const char* anchors[] = {"start", "middle", "end"};
      EXPECT_EQ(written.text, text.text);
      EXPECT_EQ(written.attribute("class"), text.role) << describe(written);
      EXPECT_EQ(written.attribute("data-apuesta"), column == 0 ? "" : std::to_string(column))
          << describe(written);
      EXPECT_NEAR(written.number("x"), text.at.x, kWritten) << describe(written);
      EXPECT_NEAR(written.number("y"), text.at.y, kWritten) << describe(written);
      EXPECT_NEAR(written.number("font-size"), text.size, kWritten) << describe(written);
      EXPECT_EQ(written.attribute("font-weight"), text.bold ? "bold" : "") << describe(written);
      const std::string anchor = written.attribute("text-anchor");
      EXPECT_EQ(anchor.empty() ? "start" : anchor, anchors[static_cast<int>(text.anchor)])
          << describe(written);
    }

    const auto circles = elementsOf(elements, "circle");
    std::size_t next = 0;
    for (const ColumnDrawing& column : drawing.columns) {
      for (const SheetCircle& circle : column.circles) {
        ASSERT_LT(next, circles.size()) << "circle around " << circle.number << " missing";
        const SvgElement& written = circles[next++];
        EXPECT_EQ(written.attribute("data-apuesta"), std::to_string(column.bet));
        EXPECT_EQ(written.attribute("data-numero"), std::to_string(circle.number));
        EXPECT_NEAR(written.number("cx"), circle.centre.x, kWritten) << describe(written);
        EXPECT_NEAR(written.number("cy"), circle.centre.y, kWritten) << describe(written);
        EXPECT_NEAR(written.number("r"), circle.radius, kWritten) << describe(written);
        EXPECT_NEAR(written.number("stroke-width"), kCircleLine.width, kWritten);
      }
    }
    EXPECT_EQ(next, circles.size()) << "circles the drawing does not hold";
  }
}

TEST(SheetSvgTest, TellsItsTitleCountAndBetsToAScreenReader) {
  BetSheet sheet(BetCount::eight);
  ASSERT_EQ(sheet.keep({{{1, 2}, {3, 1}, {3, 4}, {6, 5}, {9, 1}, {10, 4}}}), std::nullopt);
  const auto elements = svgElements(sheetSvg(sheet));
  const SvgElement& svg = elements.at(0);
  const SvgElement& title = elements.at(1);
  const SvgElement& desc = elements.at(2);
  EXPECT_EQ(svg.attribute("role"), "img");
  EXPECT_EQ(svg.attribute("xmlns"), "http://www.w3.org/2000/svg");
  ASSERT_EQ(title.name, "title");
  ASSERT_EQ(desc.name, "desc");
  EXPECT_EQ(svg.attribute("aria-labelledby"), title.attribute("id") + " " + desc.attribute("id"));
  EXPECT_EQ(title.text, "Plantilla Bonoloto: 8 apuestas");
  EXPECT_EQ(desc.text,
            "Hoja para anotar 8 apuestas de Bonoloto, una por columna. En la cabeza de cada "
            "columna, el número de la apuesta y sus 6 tramos (T) y rangos (R); debajo, los "
            "números del 1 al 49 en diez tramos de cinco rangos (el tramo 10 tiene del 46 al "
            "49). Apuesta 1: tramo 1 rango 2, tramo 3 rango 1, tramo 3 rango 4, tramo 6 rango 5, "
            "tramo 9 rango 1, tramo 10 rango 4; números rodeados: 2, 11, 14, 30, 41, 49. "
            "Columnas libres: de la 2 a la 8.");
  EXPECT_NE(sheetSvg(BetSheet(BetCount::fourteen)).find("No hay apuestas anotadas."),
            std::string::npos);
  EXPECT_NE(sheetSvg(fullSheet(BetCount::eight)).find("No quedan columnas libres."),
            std::string::npos);

  // What the printed page says: the title and the count of bets.
  for (const BetCount count : kCounts) {
    const auto printed = svgElements(sheetSvg(BetSheet(count)));
    EXPECT_EQ(textsOf(elementsOf(printed, "text", "titulo")),
              std::vector<std::string>{"Plantilla Bonoloto"});
    EXPECT_EQ(textsOf(elementsOf(printed, "text", "apuestas")),
              std::vector<std::string>{std::to_string(static_cast<int>(count)) + " apuestas"});
  }
}

}  // namespace
}  // namespace trebolix
