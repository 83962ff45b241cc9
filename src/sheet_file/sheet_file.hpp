// The sheet written to a file, as PDF or SVG.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sheet/bet_sheet.hpp"

namespace trebolix {

enum class SheetFormat { pdf, svg };

// The format a file name asks for by its extension, .pdf or .svg in any case; nullopt for
// any other.
std::optional<SheetFormat> sheetFormatOf(const std::filesystem::path& path);

struct SheetFileProblem {
  enum class Step { drawing, writing };
  Step step;
  std::string reason;
};

// Writes `sheet` to `path` whole (replaceFile): the PDF a page of legal size, the SVG the
// document sheetSvg gives.
std::optional<SheetFileProblem> writeSheetFile(const std::filesystem::path& path,
                                               SheetFormat format, const BetSheet& sheet);

}  // namespace trebolix
