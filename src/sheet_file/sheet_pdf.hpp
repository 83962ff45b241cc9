// The sheet's SVG drawn into a one-page PDF document by librsvg and cairo.
#pragma once

#include <string>
#include <string_view>

#include "sheet/sheet_layout.hpp"

namespace trebolix {

struct PdfDocument {
  std::string bytes;    // the whole document, when drawn
  std::string problem;  // otherwise, why not
};

// `svg` on one page of `paper`'s size, filling it; `title` goes into the document's
// properties.
PdfDocument pdfOfSvg(std::string_view svg, Paper paper, const std::string& title);

}  // namespace trebolix
