/*
 * Chooses the output format from a file name and writes the sheet in it. The document is built
 * whole in memory before replaceFile is called, so a drawing that fails leaves the path untouched.
 */
#include "sheet_file/sheet_file.hpp"

#include <algorithm>
#include <cctype>

#include "sheet/sheet_drawing.hpp"
#include "sheet/sheet_svg.hpp"
#include "sheet_file/sheet_pdf.hpp"
#include "sheet_file/whole_file.hpp"

namespace trebolix {

std::optional<SheetFormat> sheetFormatOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // tolower is undefined for negative values, hence the unsigned char. "SHEET.PDF" gives ".pdf"; a
  // file named just ".pdf" has no extension and gets no format.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".pdf") {
    return SheetFormat::pdf;
  }
  if (extension == ".svg") {
    return SheetFormat::svg;
  }
  return std::nullopt;
}

std::optional<SheetFileProblem> writeSheetFile(const std::filesystem::path& path,
                                               SheetFormat format, const BetSheet& sheet) {
  std::string bytes;
  if (format == SheetFormat::pdf) {
    PdfDocument pdf = sheetPdf(sheetDrawing(sheet));
    if (!pdf.problem.empty()) {
      return SheetFileProblem{SheetFileProblem::Step::drawing, pdf.problem};
    }
    bytes = std::move(pdf.bytes);
  } else {
    bytes = sheetSvg(sheet);
  }
  // A value here is the reason for a failure; an empty result means the file is in place.
  if (auto reason = replaceFile(path, bytes)) {
    return SheetFileProblem{SheetFileProblem::Step::writing, std::move(*reason)};
  }
  return std::nullopt;
}

}  // namespace trebolix
