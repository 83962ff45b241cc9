// The desktop program's options. With none, trebolix opens its window (src/main.cpp);
// with any, it does one job without a display and ends: writes the printed sheet, or
// prints its help or its version.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "sheet/bet_sheet.hpp"
#include "sheet_file/sheet_file.hpp"

namespace trebolix {

struct CommandLine {
  enum class Request { help, version, sheet };
  Request request = Request::help;
  std::filesystem::path sheetPath;  // --plantilla FILE
  SheetFormat sheetFormat = SheetFormat::pdf;
  BetCount betCount = BetCount::eight;  // --apuestas 8|14
};

// What the arguments (those after the program's name) ask for, or what is wrong with
// them: a line without the program's name and without a line end.
std::variant<CommandLine, std::string> parseCommandLine(
    std::span<const std::string_view> arguments);

// The text of --help and of --version.
std::string usageText();
std::string versionText();

// Does what the arguments ask for. Returns the exit code: 0, or 1 with one line of the
// program's own on standard error when the arguments are wrong or the job fails.
int runCommandLine(std::span<const std::string_view> arguments);

}  // namespace trebolix
