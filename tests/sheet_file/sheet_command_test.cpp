// The real program's sheet command, run without a display: the files it writes, read by
// poppler's tools and xmllint, and how it fails; and a filled sheet's PDF painting what
// its SVG draws, where the SVG draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/process.hpp"
#include "sheet/svg_reading.hpp"

namespace trebolix {
namespace {

namespace fs = std::filesystem;
using e2e::ExitStatus;
using e2e::LaunchedProgram;
using e2e::LaunchOptions;

// How a finished process ended and what it wrote; the two streams stay apart so that a test can
// require one of them to be empty.
struct CommandRun {
  ExitStatus status;
  std::string output;
  std::string errors;
};

// The running test's own directory, emptied.
fs::path testDirectory() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path directory = fs::path(TREBOLIX_SHEET_OUTPUT_DIR) / test->name();
  // Emptying comes first so that a file left by an earlier run cannot satisfy a check in this one.
  // The directory carries the test's name without its suite's, so two tests of the same name would
  // empty each other's files.
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

// Runs `program` to its end with no DISPLAY; its output is kept under `logs`.
CommandRun run(const fs::path& program, const std::vector<std::string>& arguments,
               const fs::path& logs) {
  // Counts across the whole test process, so several runs within one test keep separate logs:
  // run-1, run-2 and so on.
  static int runs = 0;
  LaunchedProgram child(
      LaunchOptions{program, arguments, std::nullopt, logs / ("run-" + std::to_string(++runs))});
  const auto status = child.waitForExit(std::chrono::seconds(60));
  if (!status) {
    // A program that hangs becomes an exception, which GoogleTest reports as a failure of the
    // running test before going on to the next one.
    throw std::runtime_error(program.string() + " did not end within 60 s");
  }
  return {*status, child.standardOutput(), child.standardError()};
}

CommandRun trebolix(const std::vector<std::string>& arguments, const fs::path& logs) {
  return run(TREBOLIX_BINARY, arguments, logs);
}

std::string contentsOf(const fs::path& path) {
  // Binary mode keeps the bytes as they are, which the pixel data of a picture needs. A file that
  // cannot be opened reads as an empty string, so callers notice it through their own checks on
  // the contents.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Looks at the directory's direct entries and does not descend, so a file written inside a
// subdirectory does not show up here.
std::set<std::string> namesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A word that pdftotext finds, with its box in points from the page's top left.
struct Word {
  std::string text;
  double left, top, right, bottom;
  [[nodiscard]] double middle() const { return (left + right) / 2; }
};

std::vector<Word> wordsOf(const fs::path& pdf, const fs::path& logs) {
  const CommandRun text = run(TREBOLIX_PDFTOTEXT, {"-bbox", pdf.string(), "-"}, logs);
  // A function that returns a value cannot use ASSERT_*, so a failed run is recorded and the
  // parsing goes on with whatever was printed.
  EXPECT_EQ(text.status.describe(), "exit code 0") << text.errors;
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (std::sregex_iterator it(text.output.begin(), text.output.end(), word), end; it != end;
       ++it) {
    // The captures follow the order of pdftotext's attributes (left, top, right, bottom), with the
    // text last, while Word starts with the text.
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4])});
  }
  return words;
}

bool isWholeNumber(const std::string& text) {
  // The check for emptiness is needed because std::all_of is true for an empty range. Signs and
  // decimal points are refused.
  return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

// Reading the grid as printed, from the row that "Apuesta" heads down: each column holds
// the whole numbers in the band halfway to its neighbours, top to bottom, starting with its
// bet's number.
std::vector<std::vector<std::string>> columnsOf(const std::vector<Word>& words) {
  const auto heading =
      std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Apuesta"; });
  if (heading == words.end()) {
    ADD_FAILURE() << "no \"Apuesta\" on the page";
    return {};
  }
  std::vector<Word> betNumbers;
  for (const Word& word : words) {
    // Words of one row share their bottom edge but for rounding; 2 points of tolerance still keep
    // the numbers of other rows out.
    if (isWholeNumber(word.text) && std::abs(word.bottom - heading->bottom) < 2) {
      betNumbers.push_back(word);
    }
  }
  // The order of the words in the output need not be that of the page, and the bands below are
  // measured between neighbours, so the headings must run from left to right.
  std::sort(betNumbers.begin(), betNumbers.end(),
            [](const Word& a, const Word& b) { return a.left < b.left; });
  std::vector<std::vector<std::string>> columns;
  for (std::size_t c = 0; c < betNumbers.size(); ++c) {
    const double middle = betNumbers[c].middle();
    // Half the distance to the next heading, or to the previous one for the last column. With
    // middles at 100, 140 and 180, the half band is 20 and the second column takes the words whose
    // middle lies between 120 and 160.
    const double halfBand = (c + 1 < betNumbers.size() ? betNumbers[c + 1].middle() - middle
                                                       : middle - betNumbers[c - 1].middle()) /
                            2;
    std::vector<Word> inBand;
    for (const Word& word : words) {
      // The limit at the heading's top leaves out numbers higher on the page, such as the count of
      // bets by the title, but lets in the heading row itself, which is why a column starts with
      // its bet's number.
      if (isWholeNumber(word.text) && std::abs(word.middle() - middle) < halfBand &&
          word.bottom > heading->top) {
        inBand.push_back(word);
      }
    }
    std::sort(inBand.begin(), inBand.end(),
              [](const Word& a, const Word& b) { return a.top < b.top; });
    std::vector<std::string> texts;
    for (const Word& word : inBand) {
      texts.push_back(word.text);
    }
    columns.push_back(texts);
  }
  return columns;
}

// pdfinfo's "Key: value" lines.
std::string infoField(const std::string& info, const std::string& key) {
  std::smatch match;
  // The key must start a line, so it is not found in the middle of another field. It goes into the
  // expression unescaped and so has to be plain words. An absent field gives "", which fails the
  // comparison at the caller.
  return std::regex_search(info, match, std::regex("(^|\n)" + key + ":\\s*([^\n]*)"))
             ? match[2].str()
             : "";
}

// Lengths in mm divided by this become points, the unit of pdftotext's boxes: 10 mm / kPoint is
// about 28.35 points.
constexpr double kPoint = 25.4 / 72;  // mm

TEST(SheetCommandTest, WritesTheEmptySheetAsOnePageOfLegalPaperWithEveryColumnInOrder) {
  const fs::path directory = testDirectory();
  struct Case {
    std::vector<std::string> options;
    int columns;
  };
  // The first row checks that the count defaults to 8. It writes to the same file name as the
  // second, which therefore also writes over an existing sheet.
  const Case cases[] = {{{}, 8}, {{"--apuestas", "8"}, 8}, {{"--apuestas", "14"}, 14}};
  for (const Case& c : cases) {
    const std::string count = std::to_string(c.columns);
    SCOPED_TRACE(count + " columns");
    const fs::path pdf = directory / ("plantilla-" + count + ".pdf");
    std::vector<std::string> arguments = {"--plantilla", pdf.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun written = trebolix(arguments, directory);
    EXPECT_EQ(written.status.describe(), "exit code 0");
    // Joining both streams checks in one comparison that a successful run says nothing on either.
    EXPECT_EQ(written.output + written.errors, "");

    const CommandRun info = run(TREBOLIX_PDFINFO, {pdf.string()}, directory);
    ASSERT_EQ(info.status.describe(), "exit code 0") << info.errors;
    EXPECT_EQ(infoField(info.output, "Pages"), "1");
    // 612 x 1008 points are 8.5 x 14 inches. Just the start is compared, as pdfinfo can add the
    // name of the paper after the size.
    EXPECT_TRUE(infoField(info.output, "Page size").starts_with("612 x 1008 pts")) << info.output;
    EXPECT_EQ(infoField(info.output, "Title"), "Plantilla Bonoloto: " + count + " apuestas");

    const auto words = wordsOf(pdf, directory);
    std::vector<std::string> expected;
    for (int n = 1; n <= 49; ++n) {
      expected.push_back(std::to_string(n));
    }
    const auto columns = columnsOf(words);
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(c.columns));
    for (int column = 1; column <= c.columns; ++column) {
      auto numbers = columns[column - 1];
      // front() and erase() below need at least one number, so an empty column has to stop the
      // test here.
      ASSERT_FALSE(numbers.empty());
      EXPECT_EQ(numbers.front(), std::to_string(column)) << "the bet's number heads its column";
      // Without its heading the column must read exactly 1 to 49, so a number that is missing,
      // repeated or out of order fails.
      numbers.erase(numbers.begin());
      EXPECT_EQ(numbers, expected) << "column " << column;
    }

    // The title and the count, and every word 10 mm inside legal and oficio paper, with the
    // page at the top of an oficio sheet or centred on it.
    const auto has = [&words](const char* text) {
      return std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
    };
    EXPECT_TRUE(has("Plantilla") && has("Bonoloto") && has("apuestas") && has(count.c_str()));
    for (const Word& word : words) {
      // The page is 215.9 x 355.6 mm, so 205.9 is its right edge less 10. The bottom limit of 320
      // is 10 mm inside a sheet 330 mm high. Centring the page on that sheet cuts (355.6 - 330) /
      // 2 = 12.8 mm off the top, and 10 mm more gives 22.8.
      EXPECT_TRUE(word.left >= 10 / kPoint && word.right <= 205.9 / kPoint &&
                  word.top >= 22.8 / kPoint && word.bottom <= 320 / kPoint)
          << word.text << " at " << word.left << ", " << word.top;
    }
  }
  // The logs share this directory, so the file is looked up by name instead of comparing the whole
  // set.
  EXPECT_EQ(namesIn(directory).count("plantilla-8.pdf"), 1u);
}

TEST(SheetCommandTest, WritesTheEmptySheetAsSvgThatXmllintAccepts) {
  const fs::path directory = testDirectory();
  for (const char* count : {"8", "14"}) {
    // The capital extension also checks that the format is chosen without regard to case.
    const fs::path svg = directory / (std::string("plantilla-") + count + ".SVG");
    const CommandRun written =
        trebolix({"--plantilla", svg.string(), "--apuestas", count}, directory);
    EXPECT_EQ(written.status.describe(), "exit code 0");
    EXPECT_EQ(written.output + written.errors, "");
    const CommandRun lint = run(TREBOLIX_XMLLINT, {"--noout", svg.string()}, directory);
    EXPECT_EQ(lint.status.describe(), "exit code 0");
    // With --noout, xmllint prints nothing for a well-formed document, so any output here is a
    // complaint.
    EXPECT_EQ(lint.output + lint.errors, "");
    const std::string text = contentsOf(svg);
    EXPECT_TRUE(text.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    // The ">" before the count ties it to the start of the element's text; without it, "8
    // apuestas" would also be found inside "18 apuestas".
    EXPECT_NE(text.find(std::string(">") + count + " apuestas</text>"), std::string::npos);
  }
}

// A page as poppler draws it in greys (pdftoppm), at 150 dots per inch.
class GreyPage {
 public:
  GreyPage(const fs::path& pdf, const fs::path& logs) {
    const fs::path picture = logs / pdf.stem();
    // With -singlefile, pdftoppm adds no page number to the name, so the picture is found at the
    // given path plus ".pgm".
    const CommandRun drawn = run(TREBOLIX_PDFTOPPM,
                                 {"-gray", "-r", std::to_string(kDotsPerInch), "-singlefile",
                                  pdf.string(), picture.string()},
                                 logs);
    EXPECT_EQ(drawn.status.describe(), "exit code 0") << drawn.errors;
    std::istringstream pgm(contentsOf(picture.string() + ".pgm"));
    std::string magic;
    int maximum = 0;
    pgm >> magic >> width_ >> height_ >> maximum;
    // Exactly one whitespace character separates the header from the pixels. Skipping more would
    // swallow pixels whose values happen to be whitespace codes, and shift the picture.
    pgm.get();
    // std::istreambuf_iterator reads raw bytes, where std::istream_iterator would skip those that
    // look like whitespace.
    pixels_.assign(std::istreambuf_iterator<char>(pgm), {});
    EXPECT_EQ(magic, "P5");
    EXPECT_EQ(maximum, 255);
    // One byte per pixel, row after row; darkestNear relies on this size when it computes an index
    // from the row and the column.
    EXPECT_EQ(pixels_.size(), static_cast<std::size_t>(width_) * height_);
  }

  // The darkest pixel within one pixel of the point x, y (mm from the top left corner):
  // 0 black, 255 white.
  [[nodiscard]] int darkestNear(double x, double y) const {
    // Converts mm to the nearest pixel: 25.4 mm is pixel 150. A pixel is about 0.17 mm wide, so
    // the 3 x 3 block searched below spans about 0.5 mm and absorbs rounding and the smoothing of
    // edges.
    const int column = static_cast<int>(std::lround(x / 25.4 * kDotsPerInch));
    const int row = static_cast<int>(std::lround(y / 25.4 * kDotsPerInch));
    int darkest = 255;
    for (int r = row - 1; r <= row + 1; ++r) {
      for (int c = column - 1; c <= column + 1; ++c) {
        // Pixels beyond the page are passed over, so a point well outside it counts as white.
        if (r >= 0 && r < height_ && c >= 0 && c < width_) {
          // Where char is signed, a white pixel would read as -1 and pass for the darkest of all;
          // going through unsigned char keeps it at 255.
          darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(
                                          pixels_[static_cast<std::size_t>(r) * width_ + c])));
        }
      }
    }
    return darkest;
  }

 private:
  static constexpr int kDotsPerInch = 150;
  int width_ = 0;
  int height_ = 0;
  std::string pixels_;
};

// Splits at whitespace, as pdftotext does with a line, so that a text of the SVG can be compared
// with the PDF word by word.
std::vector<std::string> wordsIn(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

TEST(SheetCommandTest, AFilledSheetsPdfPaintsWhatItsSvgDrawsWhereItDrawsIt) {
  const fs::path directory = testDirectory();
  const fs::path svg = directory / "hoja.svg";
  const fs::path pdf = directory / "hoja.pdf";
  for (const fs::path& file : {svg, pdf}) {  // the same three bets: the clock is a fake one
    const CommandRun written = run(TREBOLIX_FILLED_SHEET, {file.string(), "3"}, directory);
    ASSERT_EQ(written.status.describe(), "exit code 0") << written.errors;
  }
  const auto elements = test::svgElements(contentsOf(svg));
  const auto texts = test::elementsOf(elements, "text");
  const auto circles = test::elementsOf(elements, "circle");
  // Three bets of six numbers each. Stopping here matters, since the loop over the circles would
  // check nothing if the list were empty.
  ASSERT_EQ(circles.size(), 18u);

  // Each text of the SVG is a run of words in the PDF, on its baseline, whose left end,
  // middle or right end (its anchor) is where the SVG puts it; the words' height is in
  // proportion to the text's size.
  const auto words = wordsOf(pdf, directory);
  std::size_t wordCount = 0;
  std::vector<double> heightPerSize;
  for (const test::SvgElement& text : texts) {
    const auto expected = wordsIn(text.text);
    wordCount += expected.size();
    const double x = text.number("x") / kPoint;
    const double baseline = text.number("y") / kPoint;
    const std::string anchor = text.attribute("text-anchor");
    // Starts far beyond any real distance, so a text that no run of words matches fails the check
    // on nearest.
    double nearest = 1e9;
    double height = 0;
    // The size is added on the left because subtracting it from words.size() would wrap around
    // when the PDF holds fewer words than the text.
    for (std::size_t i = 0; i + expected.size() <= words.size(); ++i) {
      bool same = true;
      for (std::size_t j = 0; j < expected.size(); ++j) {
        const Word& word = words[i + j];
        // The words must match in order, and the baseline must cross the box of each one. That
        // alone is not unique: the same number stands in all the columns of a row, so the run
        // nearest to x is the one taken.
        same = same && word.text == expected[j] && word.top < baseline && baseline < word.bottom;
      }
      const double left = words[i].left;
      const double right = words[i + expected.size() - 1].right;
      // A missing text-anchor means "start" in SVG, so the left end is the default.
      const double at = anchor == "middle" ? (left + right) / 2 : anchor == "end" ? right : left;
      if (same && std::abs(at - x) < nearest) {
        nearest = std::abs(at - x);
        height = words[i].bottom - words[i].top;
      }
    }
    EXPECT_LT(nearest, 0.3) << "\"" << text.text << "\" (" << text.attribute("class") << ") at x "
                            << text.number("x") << " mm, anchor \"" << anchor << "\", baseline "
                            << text.number("y") << " mm";
    // Both lengths are in points, so this is a plain ratio: a font-size of 3.528 mm is 10 points,
    // and a box 11.5 points high gives 1.15. An unmatched text adds 0 and also fails the lower
    // limit below.
    heightPerSize.push_back(height / (text.number("font-size") / kPoint));
  }
  // The loop above finds the SVG's texts in the PDF; equal counts check the other direction, that
  // the PDF has no words left over.
  EXPECT_EQ(words.size(), wordCount) << "the PDF holds words that the SVG does not";
  // A typeface's ascent and descent together come to a little more than its size.
  const auto [least, most] = std::minmax_element(heightPerSize.begin(), heightPerSize.end());
  EXPECT_GT(*least, 1.05) << "a text in the PDF is smaller than the SVG's";
  EXPECT_LT(*most, 1.25) << "a text in the PDF is larger than the SVG's";
  // The limits above allow for the typeface. This one compares the texts with each other, so a
  // single text scaled by more than about 2 % is caught even inside those limits.
  EXPECT_LT(*most / *least, 1.02) << "a text in the PDF is not of the SVG's size";

  // A circle's ring is inked where the SVG draws it, around its number, and nowhere in a
  // column without a bet; nor further out.
  const GreyPage page(pdf, directory);
  double emptyColumn = 0;
  for (const test::SvgElement& text : test::elementsOf(elements, "text", "apuesta")) {
    // The sheet has eight columns and three bets, so the column headed 8 is empty and serves as
    // the blank to compare with.
    if (text.text == "8") {
      emptyColumn = text.number("x");
    }
  }
  // Left at 0, the column would lie on the page's left edge, where blank paper would let the
  // checks for an empty column pass.
  ASSERT_GT(emptyColumn, 0);
  for (const test::SvgElement& circle : circles) {
    const double cx = circle.number("cx");
    const double cy = circle.number("cy");
    const double r = circle.number("r");
    // Left, right and the diagonals: points that no digit and no line of the grid reaches.
    for (const double degrees : {0, 45, 135, 180, 225, 315}) {
      const double dx = r * std::cos(degrees * std::numbers::pi / 180);
      const double dy = r * std::sin(degrees * std::numbers::pi / 180);
      SCOPED_TRACE("circle around " + circle.attribute("data-numero") + " in column " +
                   circle.attribute("data-apuesta") + ", at " + std::to_string(degrees) + "°");
      // Greys run from 0 to 255: ink must be below 96 and paper above 160. Testing the same offset
      // and height in the empty column shows that the ink belongs to the circle and not to the
      // printed grid.
      EXPECT_LT(page.darkestNear(cx + dx, cy + dy), 0x60) << "no ring";
      EXPECT_GT(page.darkestNear(emptyColumn + dx, cy + dy), 0xa0) << "ink in an empty column";
    }
    // 0.6 mm is about 3.5 pixels, more than the one pixel that darkestNear looks around its point,
    // so the middle of the ring's own line is out of its reach. A circle drawn too large would put
    // ink here.
    for (const double side : {-1, 1}) {
      EXPECT_GT(page.darkestNear(cx + side * (r + 0.6), cy), 0xa0)
          << "ink outside the circle around " << circle.attribute("data-numero");
    }
  }
}

TEST(SheetCommandTest, HelpAndVersionNeedNoDisplay) {
  const fs::path directory = testDirectory();
  const CommandRun help = trebolix({"--help"}, directory);
  EXPECT_EQ(help.status.describe(), "exit code 0");
  EXPECT_EQ(help.errors, "");
  EXPECT_TRUE(help.output.starts_with("Usage: trebolix\n")) << help.output;
  EXPECT_NE(help.output.find("--plantilla FILE"), std::string::npos);
  const CommandRun version = trebolix({"--version"}, directory);
  EXPECT_EQ(version.status.describe(), "exit code 0");
  // Comparing both streams joined requires the version line and nothing else, with no warning on
  // the error stream.
  EXPECT_EQ(version.output + version.errors, "trebolix " TREBOLIX_VERSION "\n");
}

TEST(SheetCommandTest, TheWindowProgramStartsWithoutCairo) {
  // The dynamic loader lists what the program loads at start, and runs nothing of it.
  const fs::path directory = testDirectory();
  // env sets the variable for the program alone; setting it in the test process would affect the
  // other programs it starts.
  const CommandRun loaded =
      run(TREBOLIX_ENV, {"LD_TRACE_LOADED_OBJECTS=1", TREBOLIX_BINARY}, directory);
  ASSERT_EQ(loaded.status.describe(), "exit code 0") << loaded.errors;
  // Proves that the loader really printed its list. With empty output, the checks below for absent
  // libraries would pass without meaning anything.
  EXPECT_NE(loaded.output.find("libglut"), std::string::npos) << loaded.output;
  for (const char* library : {"libcairo", "libfontconfig", "libfreetype"}) {
    EXPECT_EQ(loaded.output.find(library), std::string::npos) << library << " in\n"
                                                              << loaded.output;
  }
}

TEST(SheetCommandTest, ABadOptionOrAnUnwritablePathEndsWithOneLineAndCodeOneLeavingNoFile) {
  const fs::path directory = testDirectory();
  // The sheets get a directory apart from the logs, so its names can be compared before and after
  // each run.
  const fs::path sheets = directory / "sheets";
  fs::create_directories(sheets / "ocupado.pdf");  // a directory where the file should go
  // The temporary stream is closed at the end of this statement, so the file is on disk before the
  // program runs. A path that goes through it must fail as "Not a directory".
  std::ofstream(sheets / "archivo") << "a file";
  const std::set<std::string> before = namesIn(sheets);
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::string missing = (sheets / "falta" / "hoja.pdf").string();
  const std::string occupied = (sheets / "ocupado.pdf").string();
  const std::string underFile = (sheets / "archivo" / "hoja.svg").string();
  const std::string text = (sheets / "hoja.txt").string();
  // The ends of the last three lines are the system's own messages for a missing directory, a
  // directory in the file's place and a file in a directory's place, so they are expected in
  // English.
  const Case cases[] = {
      {{"--bogus"}, "trebolix: unknown option \"--bogus\" (trebolix --help lists the options)"},
      {{"--plantilla", text},
       "trebolix: the sheet's file name must end in .pdf or .svg: \"" + text + "\""},
      {{"--plantilla", (sheets / "hoja.pdf").string(), "--apuestas", "12"},
       "trebolix: --apuestas takes 8 or 14 bets, not \"12\""},
      {{"--plantilla", missing},
       "trebolix: cannot write \"" + missing + "\": No such file or directory"},
      {{"--plantilla", occupied, "--apuestas", "14"},
       "trebolix: cannot write \"" + occupied + "\": Is a directory"},
      {{"--plantilla", underFile}, "trebolix: cannot write \"" + underFile + "\": Not a directory"},
  };
  for (const Case& c : cases) {
    const CommandRun failed = trebolix(c.arguments, directory);
    EXPECT_EQ(failed.status.describe(), "exit code 1") << c.line;
    // The exact comparison allows one line with its newline and nothing after it.
    EXPECT_EQ(failed.errors, c.line + "\n");
    EXPECT_EQ(failed.output, "");
    // Compared after each case, so a leftover file, even a temporary one under another name, is
    // blamed on the case that made it.
    EXPECT_EQ(namesIn(sheets), before) << c.line;
    // namesIn does not look inside ocupado.pdf, so a file left in there needs a check of its own.
    EXPECT_TRUE(fs::is_empty(sheets / "ocupado.pdf")) << c.line;
  }
}

}  // namespace
}  // namespace trebolix
