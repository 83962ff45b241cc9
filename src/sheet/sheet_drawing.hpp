// The printed sheet as the short list of what is drawn on its page, made once from the
// bets kept on it and its layout: lines in three strengths, texts, the circles around the
// kept bets' numbers, and a title and a description for whoever cannot see the page.
// Every renderer (the SVG document, the desktop's PDF) draws these elements and nothing
// else, so the sheet looks the same whichever draws it.
//
// Lengths are in mm from the page's top left corner. Everything is black on a white page,
// set in one sans-serif typeface; lines end square, half their width past their ends.
#pragma once

#include <string>
#include <vector>

#include "sheet/bet_sheet.hpp"
#include "sheet/sheet_layout.hpp"

namespace trebolix {

// The sheet's typeface (Debian's fonts-dejavu-core); where it is missing, a renderer takes
// another sans-serif.
inline constexpr const char* kSheetTypeface = "DejaVu Sans";

// The ink of a line or a circle: its grey (0 black .. 255 white) and its width in mm.
struct Stroke {
  int grey = 0;
  double width = 0;
  bool operator==(const Stroke&) const = default;
};
inline constexpr Stroke kLightLine{0xbd, 0.15};   // the rows and halves to write on
inline constexpr Stroke kGroupLine{0x8c, 0.25};   // between columns and parts of the head
inline constexpr Stroke kFrameLine{0x4d, 0.4};    // the frame and the tramos
inline constexpr Stroke kCircleLine{0x00, 0.35};  // around a kept bet's number

struct Point {
  double x = 0;
  double y = 0;
};

struct SheetLine {
  Stroke stroke;
  Point from;
  Point to;
};

// Which point of a text its x names: its left end, its middle or its right end.
enum class TextAnchor { start, middle, end };

struct SheetText {
  std::string text;  // UTF-8
  // What the text is ("numero", "rotulo-tramo", ...): the SVG's class, for its readers.
  std::string role;
  Point at;  // x as the anchor says; y the baseline
  double size = 0;
  TextAnchor anchor = TextAnchor::middle;
  bool bold = false;
};

struct SheetCircle {
  int number = 0;  // the number it goes around
  Point centre;
  double radius = 0;
};

// One bet's column: its number, headings and numbers, and for a kept bet its pairs and
// the circles around its six numbers.
struct ColumnDrawing {
  int bet = 0;  // 1 for the first column
  std::vector<SheetText> texts;
  std::vector<SheetCircle> circles;  // drawn after the texts, in kCircleLine
};

struct SheetDrawing {
  Paper page = kLegalPaper;
  std::string title;               // "Plantilla Bonoloto: 8 apuestas"
  std::string description;         // the sheet and its kept bets in words, for a screen reader
  std::vector<SheetLine> lines;    // drawn first, lightest first, so stronger lines cross
  std::vector<SheetText> heading;  // the title, the count of bets and the instructions
  std::vector<SheetText> labels;   // beside the columns
  std::vector<ColumnDrawing> columns;
};

SheetDrawing sheetDrawing(const BetSheet& sheet);

// "Plantilla Bonoloto: 8 apuestas": the sheet's title.
std::string sheetTitle(BetCount count);

}  // namespace trebolix
