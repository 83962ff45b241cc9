// The sheet's drawing (sheet_drawing.hpp) painted by cairo into a one-page PDF document.
#pragma once

#include <string>

#include "sheet/sheet_drawing.hpp"

namespace trebolix {

struct PdfDocument {
  std::string bytes;    // the whole document, when drawn
  std::string problem;  // otherwise, why not
};

// One page of the drawing's page size; its title goes into the document's properties.
PdfDocument sheetPdf(const SheetDrawing& drawing);

}  // namespace trebolix
