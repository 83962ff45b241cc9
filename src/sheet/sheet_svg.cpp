/*
 * Builds the SVG document as one string that the helpers append to by reference, so the order of
 * the calls is the order of the document, and later elements paint over earlier ones. sheetSvg
 * writes the root, title, description and white page, then the lines, then heading, labels and
 * columns inside one text group. What many elements share stands on the group around them, and a
 * text repeats only what differs. The defaults handed down with the texts must therefore agree
 * with what the open group has written.
 */
#include "sheet/sheet_svg.hpp"

#include <cmath>
#include <cstddef>

#include "sheet/sheet_drawing.hpp"

namespace trebolix {
namespace {

// A length in mm as the document gives it: at most two decimals, whatever the locale.
std::string mm(double value) {
  // Rounding to whole hundredths first leaves only integer work: 12.5 becomes 1250, and 3.999
  // becomes 400 and so "4".
  const long hundredths = std::lround(value * 100);
  std::string text = std::to_string(hundredths / 100);
  const long fraction = hundredths % 100;
  if (fraction != 0) {
    // The tens digit is written even when it is zero, the last digit only when it is not: 12.05
    // leaves 5, giving ".0" and then "5", while 12.5 leaves 50 and ends at ".5".
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) {
      text += static_cast<char>('0' + fraction % 10);
    }
  }
  return text;
}

// A grey as a colour: "#bdbdbd", or "#000" where the short form says the same.
std::string colourOf(int grey) {
  constexpr const char* kDigits = "0123456789abcdef";
  // Multiples of 0x11 are the greys whose two hex digits are equal: 187 is "bb" and shortens to
  // "b", while 189 is 11 * 16 + 13 and stays "bd". The braces make a string of the characters
  // listed; parentheses would read two characters as a count and a fill. The grey has to lie in 0
  // to 255.
  const std::string channel = grey % 0x11 == 0
                                  ? std::string{kDigits[grey / 0x11]}
                                  : std::string{kDigits[grey / 16], kDigits[grey % 16]};
  return "#" + channel + channel + channel;
}

std::string strokeAttributes(Stroke stroke) {
  return " stroke=\"" + colourOf(stroke.grey) + "\" stroke-width=\"" + mm(stroke.width) + "\"";
}

// Consecutive lines of one stroke share a group that gives it.
void addLines(std::string& svg, const std::vector<SheetLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SheetLine& line = lines[i];
    // Only the line before is compared, so strokes A, A, B, A make three groups; the order of the
    // lines is kept rather than sorted by stroke.
    if (i == 0 || line.stroke != lines[i - 1].stroke) {
      svg += i == 0 ? "" : "</g>\n";
      svg += "<g" + strokeAttributes(line.stroke) + ">\n";
    }
    svg += "<line x1=\"" + mm(line.from.x) + "\" y1=\"" + mm(line.from.y) + "\" x2=\"" +
           mm(line.to.x) + "\" y2=\"" + mm(line.to.y) + "\"/>\n";
  }
  // Closes the last group; without lines none was opened.
  svg += lines.empty() ? "" : "</g>\n";
}

std::string fontSize(double size) {
  return " font-size=\"" + mm(size) + "\"";
}

const char* anchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::start:
      return "start";
    case TextAnchor::middle:
      return "middle";
    case TextAnchor::end:
      return "end";
  }
  // Reached only when the value is none of the enumerators.
  return "start";
}

// What a group gives all its texts; a text says only where it differs.
struct TextDefaults {
  TextAnchor anchor = TextAnchor::start;
  double size = 0;  // none: each text gives its own

  [[nodiscard]] std::string attributes() const {
    return " text-anchor=\"" + std::string(anchorName(anchor)) + "\"" + fontSize(size);
  }
};

void addText(std::string& svg, const SheetText& text, TextDefaults group) {
  svg +=
      "<text class=\"" + text.role + "\" x=\"" + mm(text.at.x) + "\" y=\"" + mm(text.at.y) + "\"";
  // Comparing doubles exactly does no harm: a size off by a rounding error just has its attribute
  // written out.
  if (text.size != group.size) {
    svg += fontSize(text.size);
  }
  if (text.bold) {
    svg += " font-weight=\"bold\"";
  }
  if (text.anchor != group.anchor) {
    svg += " text-anchor=\"" + std::string(anchorName(text.anchor)) + "\"";
  }
  svg += ">" + text.text + "</text>\n";
}

void addTexts(std::string& svg, const std::vector<SheetText>& texts, TextDefaults group) {
  for (const SheetText& text : texts) {
    addText(svg, text, group);
  }
}

void addColumn(std::string& svg, const ColumnDrawing& column, TextDefaults group) {
  svg += "<g class=\"columna\" data-apuesta=\"" + std::to_string(column.bet) + "\"" +
         group.attributes() + ">\n";
  addTexts(svg, column.texts, group);
  if (!column.circles.empty()) {
    // The text group around the columns fills with black, so without fill="none" each circle would
    // be a black disc over its number.
    svg += "<g fill=\"none\"" + strokeAttributes(kCircleLine) + ">\n";
    for (const SheetCircle& circle : column.circles) {
      svg += "<circle data-numero=\"" + std::to_string(circle.number) + "\" cx=\"" +
             mm(circle.centre.x) + "\" cy=\"" + mm(circle.centre.y) + "\" r=\"" +
             mm(circle.radius) + "\"/>\n";
    }
    svg += "</g>\n";
  }
  svg += "</g>\n";
}

}  // namespace

std::string sheetSvg(const BetSheet& sheet) {
  const SheetDrawing drawing = sheetDrawing(sheet);
  // Each group's texts mostly take the layout's size for their kind.
  const SheetLayout layout = sheetLayout(sheet.count());
  const std::string width = mm(drawing.page.width);
  const std::string height = mm(drawing.page.height);
  // The viewBox repeats the page's size in mm without the unit, so one user unit is one millimetre
  // and all coordinates below can be written as the drawing gives them.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width +
                    "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + " " + height +
                    "\" role=\"img\" aria-labelledby=\"plantilla-titulo plantilla-descripcion\">\n";
  svg += "<title id=\"plantilla-titulo\">" + drawing.title + "</title>\n";
  svg += "<desc id=\"plantilla-descripcion\">" + drawing.description + "</desc>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#fff\"/>\n";

  // The groups addLines opens inherit the square cap, which lengthens each line by half its width
  // at both ends, so lines that meet at a corner fill it.
  svg += "<g fill=\"none\" stroke-linecap=\"square\">\n";
  addLines(svg, drawing.lines);
  svg += "</g>\n";

  svg += "<g fill=\"#000\" font-family=\"" + std::string(kSheetTypeface) +
         ", Liberation Sans, Arial, sans-serif\">\n";
  // The open group sets neither anchor nor size. The empty defaults match SVG's own initial
  // anchor, start, and their size 0 makes each heading text write its size.
  addTexts(svg, drawing.heading, {});
  const TextDefaults labels{TextAnchor::middle, layout.textSize};
  svg += "<g" + labels.attributes() + ">\n";
  addTexts(svg, drawing.labels, labels);
  svg += "</g>\n";
  for (const ColumnDrawing& column : drawing.columns) {
    addColumn(svg, column, {TextAnchor::middle, layout.numberSize});
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace trebolix
