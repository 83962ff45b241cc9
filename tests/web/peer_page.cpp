// The web benchmark's peers: plain pages that show the main screen without the program,
// laid out by the same expected screen as the tests, in the palette's colours. Each does
// what the benchmark asks of the program: says when it waits for a key, and shows new
// rangos on Enter.
//
//   web_peer_page text    the screen as styled HTML text
//   web_peer_page canvas  the screen drawn by a short script on a canvas, stretched over
//                         the page, as the program's picture is
//
// Usage: web_peer_page text|canvas > index.html
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "picture/palette.hpp"
#include "screens/contact_address.hpp"
#include "support/expected_screens.hpp"

namespace trebolix::test {
namespace {

constexpr int kFirstResultRow = 5;
constexpr int kRangoColumn = 75;  // the digit of the number item " 3 "

// Cells of one row in the same colours; a rango's digit is a run of its own.
struct Run {
  int column;  // 1..80
  std::string text;
  int foreground;
  int background;
  bool rango;
};

int colourIndex(char hexDigit) {
  return std::stoi(std::string(1, hexDigit), nullptr, 16);
}

std::vector<Run> rowRuns(const ScreenPicture& screen, int row) {
  const auto i = static_cast<std::size_t>(row - 1);
  const std::string& text = screen.text[i];
  const bool resultRow = row >= kFirstResultRow && row < kFirstResultRow + 6;
  const auto rangoAt = static_cast<std::size_t>(kRangoColumn - 1);
  std::vector<Run> runs;
  std::size_t column = 0;
  while (column < text.size()) {
    const bool rango = resultRow && column == rangoAt;
    std::size_t end = column + 1;
    while (!rango && end < text.size() && !(resultRow && end == rangoAt) &&
           screen.foreground[i][end] == screen.foreground[i][column] &&
           screen.background[i][end] == screen.background[i][column]) {
      ++end;
    }
    runs.push_back({static_cast<int>(column) + 1, text.substr(column, end - column),
                    colourIndex(screen.foreground[i][column]),
                    colourIndex(screen.background[i][column]), rango});
    column = end;
  }
  return runs;
}

std::string cssColour(int index) {
  const Rgb colour = kPalette[static_cast<std::size_t>(index)];
  return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
         std::to_string(colour.blue) + ")";
}

std::string escaped(std::string_view text, bool forScript) {
  std::string out;
  for (const char c : text) {
    if (forScript && (c == '"' || c == '\\')) {
      out += '\\';
      out += c;
    } else if (c == '<') {
      out += forScript ? "\\x3c" : "&lt;";
    } else if (!forScript && c == '>') {
      out += "&gt;";
    } else if (!forScript && c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

void writeHead(std::string_view title, std::string_view style) {
  std::cout << "<!doctype html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<title>"
            << title << "</title>\n<link rel=\"icon\" href=\"data:,\">\n<style>" << style
            << "</style>\n</head>\n<body data-program=\"starting\">\n";
}

// One span a run; the rangos' spans are found by their class.
void writeTextPage(const ScreenPicture& screen) {
  writeHead("Trebolix (texto)",
            "html,body{margin:0;background:#000}pre{margin:0;font:16px/16px monospace}");
  std::cout << "<pre>";
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (const Run& run : rowRuns(screen, row)) {
      std::cout << "<span" << (run.rango ? " class=\"rango\"" : "")
                << " style=\"color:" << cssColour(run.foreground)
                << ";background:" << cssColour(run.background) << "\">" << escaped(run.text, false)
                << "</span>";
    }
    std::cout << "\n";
  }
  std::cout << "</pre>\n<script>\n"
               "window.addEventListener(\"keydown\", (event) => {\n"
               "  if (event.key !== \"Enter\") return;\n"
               "  event.preventDefault();\n"
               "  document.body.dataset.program = \"busy\";\n"
               "  for (const rango of document.querySelectorAll(\".rango\")) {\n"
               "    rango.textContent = String(1 + Math.floor(Math.random() * 4));\n"
               "  }\n"
               "  document.body.dataset.program = \"waiting\";\n"
               "});\n"
               "document.body.dataset.program = \"waiting\";\n"
               "</script>\n</body>\n</html>\n";
}

// The runs as data, drawn cell by cell with fillRect and fillText on a 640 x 400 canvas.
void writeCanvasPage(const ScreenPicture& screen) {
  writeHead("Trebolix (lienzo)",
            "html,body{margin:0;height:100%;background:#000}"
            "canvas{display:block;width:100%;height:100%;image-rendering:pixelated}");
  std::cout << "<canvas width=\"640\" height=\"400\"></canvas>\n<script>\n"
               "const palette = [";
  for (int i = 0; i < kPaletteSize; ++i) {
    std::cout << (i > 0 ? "," : "") << "\"" << cssColour(i) << "\"";
  }
  std::cout << "];\n// [row, column, text, foreground, background, rango]\nconst runs = [\n";
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (const Run& run : rowRuns(screen, row)) {
      std::cout << "[" << row << "," << run.column << ",\"" << escaped(run.text, true) << "\","
                << run.foreground << "," << run.background << "," << (run.rango ? 1 : 0) << "],\n";
    }
  }
  std::cout << "];\n"
               "const context = document.querySelector(\"canvas\").getContext(\"2d\");\n"
               "context.font = \"16px monospace\";\n"
               "context.textBaseline = \"top\";\n"
               "function drawRun([row, column, text, foreground, background]) {\n"
               "  context.fillStyle = palette[background];\n"
               "  context.fillRect((column - 1) * 8, (row - 1) * 16, text.length * 8, 16);\n"
               "  context.fillStyle = palette[foreground];\n"
               "  for (let i = 0; i < text.length; ++i) {\n"
               "    context.fillText(text[i], (column - 1 + i) * 8, (row - 1) * 16, 8);\n"
               "  }\n"
               "}\n"
               "runs.forEach(drawRun);\n"
               "window.addEventListener(\"keydown\", (event) => {\n"
               "  if (event.key !== \"Enter\") return;\n"
               "  event.preventDefault();\n"
               "  document.body.dataset.program = \"busy\";\n"
               "  for (const run of runs.filter((r) => r[5])) {\n"
               "    run[2] = String(1 + Math.floor(Math.random() * 4));\n"
               "    drawRun(run);\n"
               "  }\n"
               "  document.body.dataset.program = \"waiting\";\n"
               "});\n"
               "document.body.dataset.program = \"waiting\";\n"
               "</script>\n</body>\n</html>\n";
}

}  // namespace
}  // namespace trebolix::test

int main(int argc, char** argv) {
  using namespace trebolix::test;
  const std::string_view kind = argc == 2 ? argv[1] : "";
  if (kind != "text" && kind != "canvas") {
    std::cerr << "usage: web_peer_page text|canvas > index.html\n";
    return 2;
  }
  const ExpectedScreen screen =
      expectedMainScreen({1, 3, 4, 6, 8, 10}, {2, 5, 1, 3, 4, 2}, trebolix::kContactAddress);
  if (kind == "text") {
    writeTextPage(screen.picture());
  } else {
    writeCanvasPage(screen.picture());
  }
}
