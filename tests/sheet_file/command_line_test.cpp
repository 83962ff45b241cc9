/*
 * Checks the command line parser and the help and version texts without starting the program.
 * Tables pair arguments with an outcome: the parser returns a variant holding either a CommandLine
 * or a problem in words, and the loops take out the alternative they expect, stopping at the first
 * row that yields the other. The last test measures the help text itself.
 */
#include "sheet_file/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trebolix {
namespace {

std::variant<CommandLine, std::string> parse(const std::vector<std::string_view>& arguments) {
  return parseCommandLine(arguments);
}

TEST(CommandLineTest, AsksForTheSheetTheHelpOrTheVersion) {
  // The path, format and count are compared for sheet rows only; in the help and version rows they
  // just fill the columns.
  struct Case {
    std::vector<std::string_view> arguments;
    CommandLine::Request request;
    const char* path;
    SheetFormat format;
    BetCount count;
  };
  using enum CommandLine::Request;
  const Case cases[] = {
      {{"--plantilla", "hoja.pdf"}, sheet, "hoja.pdf", SheetFormat::pdf, BetCount::eight},
      {{"--plantilla=hoja.svg"}, sheet, "hoja.svg", SheetFormat::svg, BetCount::eight},
      {{"--plantilla", "dir/Hoja.PDF", "--apuestas", "14"},
       sheet,
       "dir/Hoja.PDF",
       SheetFormat::pdf,
       BetCount::fourteen},
      {{"--apuestas=8", "--plantilla", "/tmp/a b.Svg"},
       sheet,
       "/tmp/a b.Svg",
       SheetFormat::svg,
       BetCount::eight},
      // A value is the next argument, whatever it looks like.
      {{"--plantilla", "--apuestas.pdf"},
       sheet,
       "--apuestas.pdf",
       SheetFormat::pdf,
       BetCount::eight},
      {{"--help"}, help, "", SheetFormat::pdf, BetCount::eight},
      {{"--version"}, version, "", SheetFormat::pdf, BetCount::eight},
      // --help and --version win over the rest, as users expect.
      {{"--plantilla", "hoja.pdf", "--help"}, help, "", SheetFormat::pdf, BetCount::eight},
      {{"--version", "--help"}, help, "", SheetFormat::pdf, BetCount::eight},
      {{"--apuestas", "14", "--version"}, version, "", SheetFormat::pdf, BetCount::eight},
  };
  // The failure messages use arguments.front(), so a row of this table needs at least one
  // argument.
  for (const Case& c : cases) {
    const auto parsed = parse(c.arguments);
    // std::get_if gives null instead of throwing when the variant holds the problem. The std::get
    // in the assertion's message is evaluated only on failure, when the string is what the variant
    // holds.
    const auto* commandLine = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(commandLine, nullptr)
        << "refused " << c.arguments.front() << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(commandLine->request, c.request) << c.arguments.front();
    if (c.request == sheet) {
      EXPECT_EQ(commandLine->sheetPath, c.path);
      EXPECT_EQ(commandLine->sheetFormat, c.format) << c.path;
      EXPECT_EQ(commandLine->betCount, c.count) << c.path;
    }
  }
}

TEST(CommandLineTest, SaysInOneLineWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* problem;
  };
  const Case cases[] = {
      {{}, "no option given (trebolix --help lists them)"},
      {{"--bogus"}, "unknown option \"--bogus\" (trebolix --help lists the options)"},
      {{"-h"}, "unknown option \"-h\" (trebolix --help lists the options)"},
      {{"--plantillas=a.pdf"},
       "unknown option \"--plantillas=a.pdf\" (trebolix --help lists the options)"},
      {{"hoja.pdf"}, "unexpected argument \"hoja.pdf\" (trebolix --help lists the options)"},
      {{"--plantilla"}, "--plantilla needs a file name"},
      {{"--plantilla="}, "--plantilla needs a file name"},
      {{"--plantilla", ""}, "--plantilla needs a file name"},
      {{"--plantilla", "a.pdf", "--plantilla", "b.pdf"}, "--plantilla is given twice"},
      {{"--plantilla", "hoja.txt"}, "the sheet's file name must end in .pdf or .svg: \"hoja.txt\""},
      {{"--plantilla", "pdf"}, "the sheet's file name must end in .pdf or .svg: \"pdf\""},
      {{"--plantilla", "dir.pdf/"}, "the sheet's file name must end in .pdf or .svg: \"dir.pdf/\""},
      {{"--plantilla", "a.pdf", "--apuestas", "12"}, "--apuestas takes 8 or 14 bets, not \"12\""},
      {{"--plantilla", "a.pdf", "--apuestas=14x"}, "--apuestas takes 8 or 14 bets, not \"14x\""},
      {{"--plantilla", "a.pdf", "--apuestas="}, "--apuestas takes 8 or 14 bets, not \"\""},
      {{"--plantilla", "a.pdf", "--apuestas"}, "--apuestas needs a number of bets, 8 or 14"},
      {{"--apuestas", "8", "--apuestas", "8", "--plantilla", "a.pdf"}, "--apuestas is given twice"},
      {{"--apuestas", "14"}, "--apuestas goes with --plantilla FILE"},
      // Whatever comes from outside stays on one line.
      {{"--bogus\nsecond line"},
       "unknown option \"--bogus\\x0asecond line\" (trebolix --help lists the options)"},
      {{"--plantilla", "a\"b\\c\r.txt"},
       "the sheet's file name must end in .pdf or .svg: \"a\\\"b\\\\c\\x0d.txt\""},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.arguments);
    const auto* problem = std::get_if<std::string>(&parsed);
    // The message names the expected problem rather than the first argument, because one row has
    // no arguments at all.
    ASSERT_NE(problem, nullptr) << "accepted the case of " << c.problem;
    // The whole text is compared, so a change of wording or escaping in the parser needs the same
    // change in the table. A line feed inside an argument, for instance, is expected as the four
    // characters \x0a.
    EXPECT_EQ(*problem, c.problem);
  }
}

TEST(CommandLineTest, HelpNamesEveryOption) {
  const std::string usage = usageText();
  for (const char* option :
       {"--plantilla FILE", "--apuestas", "--help", "--version", ".pdf", ".svg"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Here at is where the current line starts and line is where its newline stands, so line - at is
  // the length without the newline. A line starting at 100 with its newline at 179 has 79
  // characters and passes; with the newline at 180 it fails. Characters after the last newline are
  // not measured.
  std::size_t at = 0;
  for (std::size_t line = usage.find('\n'); line != std::string::npos;
       at = line + 1, line = usage.find('\n', at)) {
    EXPECT_LE(line - at, 79u) << usage.substr(at, line - at);
  }
  // TREBOLIX_VERSION has to be a string literal, since it is joined to the literals on either side
  // by adjacency.
  EXPECT_EQ(versionText(), "trebolix " TREBOLIX_VERSION "\n");
}

}  // namespace
}  // namespace trebolix
