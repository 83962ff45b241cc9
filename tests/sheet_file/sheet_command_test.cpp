// The real program's sheet command, run without a display: the files it writes, read by
// poppler's tools and xmllint, and how it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "harness/process.hpp"

namespace trebolix {
namespace {

namespace fs = std::filesystem;
using e2e::ExitStatus;
using e2e::LaunchedProgram;
using e2e::LaunchOptions;

struct CommandRun {
  ExitStatus status;
  std::string output;
  std::string errors;
};

// The running test's own directory, emptied.
fs::path testDirectory() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path directory = fs::path(TREBOLIX_SHEET_OUTPUT_DIR) / test->name();
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

// Runs `program` to its end with no DISPLAY; its output is kept under `logs`.
CommandRun run(const fs::path& program, const std::vector<std::string>& arguments,
               const fs::path& logs) {
  static int runs = 0;
  LaunchedProgram child(
      LaunchOptions{program, arguments, std::nullopt, logs / ("run-" + std::to_string(++runs))});
  const auto status = child.waitForExit(std::chrono::seconds(60));
  if (!status) {
    throw std::runtime_error(program.string() + " did not end within 60 s");
  }
  return {*status, child.standardOutput(), child.standardError()};
}

CommandRun trebolix(const std::vector<std::string>& arguments, const fs::path& logs) {
  return run(TREBOLIX_BINARY, arguments, logs);
}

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
  EXPECT_EQ(text.status.describe(), "exit code 0") << text.errors;
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (std::sregex_iterator it(text.output.begin(), text.output.end(), word), end; it != end;
       ++it) {
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                     std::stod((*it)[4])});
  }
  return words;
}

bool isWholeNumber(const std::string& text) {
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
    if (isWholeNumber(word.text) && std::abs(word.bottom - heading->bottom) < 2) {
      betNumbers.push_back(word);
    }
  }
  std::sort(betNumbers.begin(), betNumbers.end(),
            [](const Word& a, const Word& b) { return a.left < b.left; });
  std::vector<std::vector<std::string>> columns;
  for (std::size_t c = 0; c < betNumbers.size(); ++c) {
    const double middle = betNumbers[c].middle();
    const double halfBand = (c + 1 < betNumbers.size() ? betNumbers[c + 1].middle() - middle
                                                       : middle - betNumbers[c - 1].middle()) /
                            2;
    std::vector<Word> inBand;
    for (const Word& word : words) {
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
  return std::regex_search(info, match, std::regex("(^|\n)" + key + ":\\s*([^\n]*)"))
             ? match[2].str()
             : "";
}

constexpr double kPoint = 25.4 / 72;  // mm

TEST(SheetCommandTest, WritesTheEmptySheetAsOnePageOfLegalPaperWithEveryColumnInOrder) {
  const fs::path directory = testDirectory();
  struct Case {
    std::vector<std::string> options;
    int columns;
  };
  const Case cases[] = {{{}, 8}, {{"--apuestas", "8"}, 8}, {{"--apuestas", "14"}, 14}};
  for (const Case& c : cases) {
    const std::string count = std::to_string(c.columns);
    SCOPED_TRACE(count + " columns");
    const fs::path pdf = directory / ("plantilla-" + count + ".pdf");
    std::vector<std::string> arguments = {"--plantilla", pdf.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun written = trebolix(arguments, directory);
    EXPECT_EQ(written.status.describe(), "exit code 0");
    EXPECT_EQ(written.output + written.errors, "");

    const CommandRun info = run(TREBOLIX_PDFINFO, {pdf.string()}, directory);
    ASSERT_EQ(info.status.describe(), "exit code 0") << info.errors;
    EXPECT_EQ(infoField(info.output, "Pages"), "1");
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
      ASSERT_FALSE(numbers.empty());
      EXPECT_EQ(numbers.front(), std::to_string(column)) << "the bet's number heads its column";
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
      EXPECT_TRUE(word.left >= 10 / kPoint && word.right <= 205.9 / kPoint &&
                  word.top >= 22.8 / kPoint && word.bottom <= 320 / kPoint)
          << word.text << " at " << word.left << ", " << word.top;
    }
  }
  EXPECT_EQ(namesIn(directory).count("plantilla-8.pdf"), 1u);
}

TEST(SheetCommandTest, WritesTheEmptySheetAsSvgThatXmllintAccepts) {
  const fs::path directory = testDirectory();
  for (const char* count : {"8", "14"}) {
    const fs::path svg = directory / (std::string("plantilla-") + count + ".SVG");
    const CommandRun written =
        trebolix({"--plantilla", svg.string(), "--apuestas", count}, directory);
    EXPECT_EQ(written.status.describe(), "exit code 0");
    EXPECT_EQ(written.output + written.errors, "");
    const CommandRun lint = run(TREBOLIX_XMLLINT, {"--noout", svg.string()}, directory);
    EXPECT_EQ(lint.status.describe(), "exit code 0");
    EXPECT_EQ(lint.output + lint.errors, "");
    std::ifstream in(svg);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(text.str().starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_NE(text.str().find(std::string(">") + count + " apuestas</text>"), std::string::npos);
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
  EXPECT_EQ(version.output + version.errors, "trebolix " TREBOLIX_VERSION "\n");
}

TEST(SheetCommandTest, TheWindowProgramStartsWithoutLibrsvgAndCairo) {
  // The dynamic loader lists what the program loads at start, and runs nothing of it.
  const fs::path directory = testDirectory();
  const CommandRun loaded =
      run(TREBOLIX_ENV, {"LD_TRACE_LOADED_OBJECTS=1", TREBOLIX_BINARY}, directory);
  ASSERT_EQ(loaded.status.describe(), "exit code 0") << loaded.errors;
  EXPECT_NE(loaded.output.find("libglut"), std::string::npos) << loaded.output;
  for (const char* library : {"librsvg", "libcairo", "libpango", "libfontconfig"}) {
    EXPECT_EQ(loaded.output.find(library), std::string::npos) << library << " in\n"
                                                              << loaded.output;
  }
}

TEST(SheetCommandTest, ABadOptionOrAnUnwritablePathEndsWithOneLineAndCodeOneLeavingNoFile) {
  const fs::path directory = testDirectory();
  const fs::path sheets = directory / "sheets";
  fs::create_directories(sheets / "ocupado.pdf");  // a directory where the file should go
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
    EXPECT_EQ(failed.errors, c.line + "\n");
    EXPECT_EQ(failed.output, "");
    EXPECT_EQ(namesIn(sheets), before) << c.line;
    EXPECT_TRUE(fs::is_empty(sheets / "ocupado.pdf")) << c.line;
  }
}

}  // namespace
}  // namespace trebolix
