#include "sheet_file/sheet_pdf.hpp"

#include <cmath>
#include <memory>

#include "sheet_file/pdf_library.hpp"

namespace trebolix {
namespace {

cairo_status_t appendToString(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A length in mm as PDF points, to a hundredth: legal paper is exactly 612 x 1008.
double points(double millimetres) {
  return std::round(millimetres / 25.4 * 72 * 100) / 100;
}

}  // namespace

PdfDocument pdfOfSvg(std::string_view svg, Paper paper, const std::string& title) {
  PdfLibrary library;
  std::string problem;
  if (!loadPdfLibrary(library, problem)) {
    return {"", problem};
  }
  // The message of a GLib error, which it frees.
  const auto takeMessage = [&library](GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    library.clearError(&error);
    return message;
  };

  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(library.objectUnref)> handle(
      library.handleNewFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
      library.objectUnref);
  if (!handle) {
    return {"", "librsvg cannot read the sheet: " + takeMessage(error)};
  }

  const double width = points(paper.width);
  const double height = points(paper.height);
  PdfDocument document;
  const std::unique_ptr<cairo_surface_t, decltype(library.surfaceDestroy)> surface(
      library.pdfSurfaceCreateForStream(appendToString, &document.bytes, width, height),
      library.surfaceDestroy);
  library.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  library.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "trebolix");
  {
    const std::unique_ptr<cairo_t, decltype(library.destroy)> context(library.create(surface.get()),
                                                                      library.destroy);
    const RsvgRectangle viewport{0, 0, width, height};
    if (!library.renderDocument(handle.get(), context.get(), &viewport, &error)) {
      return {"", "librsvg cannot draw the sheet: " + takeMessage(error)};
    }
  }
  library.surfaceFinish(surface.get());
  if (const cairo_status_t status = library.surfaceStatus(surface.get());
      status != CAIRO_STATUS_SUCCESS) {
    return {"", std::string("cairo cannot write the PDF: ") + library.statusToString(status)};
  }
  return document;
}

}  // namespace trebolix
