/*
 * Carries out one command line: parseCommandLine turns the arguments into a CommandLine or an
 * error text, and runCommandLine prints that error or does the job and gives the exit code. The
 * loop over the arguments finishes before a request is chosen, so an unknown option is an error
 * even after --help. Parsing prints nothing and touches no file; the messages get their "trebolix:
 * " prefix and line end when they are printed.
 */
#include "sheet_file/command_line.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "sheet_file/sheet_file.hpp"

namespace trebolix {
namespace {

// Parsing and error messages share these names, but usageText spells them out again, so a renamed
// option has to change there too.
constexpr std::string_view kSheetOption = "--plantilla";
constexpr std::string_view kBetCountOption = "--apuestas";

// A text from outside (an argument, a file name, a library's message) with its control
// characters escaped, so that a message stays one line; quoted, in double quotes with
// those escaped too.
std::string escaped(std::string_view text, bool quotes) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters;
    // as unsigned they go through, and UTF-8 text stays readable.
    const auto byte = static_cast<unsigned char>(c);
    if (quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      // Room for a backslash, an x, two digits and the terminator: a line feed becomes the four
      // characters \x0a.
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

std::string quotedText(std::string_view text) {
  return "\"" + escaped(text, true) + "\"";
}

// Whether arguments[i] is `option`, and then its value, given as "--option=VALUE" or as
// "--option VALUE" (which moves i on past the value): the outer nullopt when arguments[i]
// is something else, the inner one when the option ends the line without a value.
std::optional<std::optional<std::string_view>> optionValue(
    std::span<const std::string_view> arguments, std::size_t& i, std::string_view option) {
  const std::string_view argument = arguments[i];
  if (!argument.starts_with(option)) {
    return std::nullopt;
  }
  if (argument.size() == option.size()) {
    if (i + 1 == arguments.size()) {
      // An outer optional that holds an empty inner one. Returning std::nullopt here would say
      // that the argument is not this option at all.
      return std::optional<std::string_view>{};
    }
    // The next argument is the value whatever it looks like, so "--plantilla --help" takes
    // "--help" as the file name. Moving i keeps the caller's loop from reading the value again as
    // an option.
    return arguments[++i];
  }
  if (argument[option.size()] == '=') {
    // "--apuestas=" gives an empty value here, not a missing one.
    return argument.substr(option.size() + 1);
  }
  // A longer word that merely begins with the option's name, such as "--apuestas8", is left for
  // the caller to report as unknown.
  return std::nullopt;
}

}  // namespace

std::variant<CommandLine, std::string> parseCommandLine(
    std::span<const std::string_view> arguments) {
  if (arguments.empty()) {
    return "no option given (trebolix --help lists them)";
  }
  bool help = false;
  bool version = false;
  std::optional<std::string_view> sheetPath;
  std::optional<BetCount> betCount;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (const auto path = optionValue(arguments, i, kSheetOption)) {
      if (sheetPath) {
        return std::string(kSheetOption) + " is given twice";
      }
      // Two levels are checked: no value at the end of the line, and an empty one, as in
      // "--plantilla=".
      if (!*path || (*path)->empty()) {
        return std::string(kSheetOption) + " needs a file name";
      }
      sheetPath = **path;
    } else if (const auto count = optionValue(arguments, i, kBetCountOption)) {
      if (betCount) {
        return std::string(kBetCountOption) + " is given twice";
      }
      if (!*count) {
        return std::string(kBetCountOption) + " needs a number of bets, 8 or 14";
      }
      const std::string_view text = **count;
      int columns = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), columns);
      // from_chars stops at the first character that is no digit, so the end is checked as well:
      // "8x" parses as 8 but leaves the x and is refused. An empty text fails with an error, and a
      // whole number still has to be one betCountOf accepts.
      betCount = error == std::errc() && end == text.data() + text.size() ? betCountOf(columns)
                                                                          : std::nullopt;
      if (!betCount) {
        return std::string(kBetCountOption) + " takes 8 or 14 bets, not " + quotedText(text);
      }
    } else if (argument.starts_with("-")) {
      return "unknown option " + quotedText(argument) + " (trebolix --help lists the options)";
    } else {
      return "unexpected argument " + quotedText(argument) + " (trebolix --help lists the options)";
    }
  }

  CommandLine commandLine;
  // Help comes before version, and both before the checks on the sheet, so "--help --apuestas 8"
  // prints the help instead of asking for a file.
  if (help) {
    commandLine.request = CommandLine::Request::help;
    return commandLine;
  }
  if (version) {
    commandLine.request = CommandLine::Request::version;
    return commandLine;
  }
  // The line was not empty and every argument was understood, so with no help, version or path
  // only --apuestas can have been given.
  if (!sheetPath) {
    return std::string(kBetCountOption) + " goes with " + std::string(kSheetOption) + " FILE";
  }
  const auto format = sheetFormatOf(*sheetPath);
  if (!format) {
    return "the sheet's file name must end in .pdf or .svg: " + quotedText(*sheetPath);
  }
  commandLine.request = CommandLine::Request::sheet;
  commandLine.sheetPath = *sheetPath;
  commandLine.sheetFormat = *format;
  commandLine.betCount = betCount.value_or(BetCount::eight);
  return commandLine;
}

std::string usageText() {
  return "Usage: trebolix\n"
         "       trebolix --plantilla FILE [--apuestas 8|14]\n"
         "       trebolix --help | --version\n"
         "\n"
         "Without options, trebolix opens its window and draws random numbers for a\n"
         "Bonoloto bet sheet, full screen (man trebolix describes its keys).\n"
         "\n"
         "  --plantilla FILE  write the empty bet sheet to FILE, as PDF or SVG by the\n"
         "                    name's extension (.pdf or .svg): a page of legal size that\n"
         "                    prints whole on legal and on oficio paper. Needs no display\n"
         "                    and opens no window.\n"
         "  --apuestas N      the number of bets on the sheet, one per column: 8 (the\n"
         "                    default) or 14\n"
         "  --help            print this help\n"
         "  --version         print the version\n";
}

std::string versionText() {
  // TREBOLIX_VERSION must be a string literal, since it is joined to its neighbours at compile
  // time.
  return "trebolix " TREBOLIX_VERSION "\n";
}

int runCommandLine(std::span<const std::string_view> arguments) {
  const auto parsed = parseCommandLine(arguments);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "trebolix: %s\n", problem->c_str());
    return 1;
  }
  const auto& commandLine = std::get<CommandLine>(parsed);
  if (commandLine.request == CommandLine::Request::sheet) {
    const auto problem = writeSheetFile(commandLine.sheetPath, commandLine.sheetFormat,
                                        BetSheet(commandLine.betCount));
    if (!problem) {
      return 0;
    }
    // The file is named only when writing failed; a drawing that fails has nothing to do with the
    // path.
    const std::string what = problem->step == SheetFileProblem::Step::drawing
                                 ? "cannot draw the sheet"
                                 : "cannot write " + quotedText(commandLine.sheetPath.string());
    std::fprintf(stderr, "trebolix: %s: %s\n", what.c_str(),
                 escaped(problem->reason, false).c_str());
    return 1;
  }

  const std::string text =
      commandLine.request == CommandLine::Request::help ? usageText() : versionText();
  // fputs may only fill the buffer, so the flush is what brings out an error such as a full disk
  // while the exit code can still report it.
  if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "trebolix: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace trebolix
