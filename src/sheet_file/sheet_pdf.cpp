/*
 * Paints the sheet's drawing with cairo and collects the PDF in a string through a write callback.
 * sheetPdf loads the library, makes a surface and a context, and has Painter paint the page first
 * and then lines, texts and circles over it. The painting calls go unchecked because cairo
 * remembers the first error: the context's status is read once after painting, and the surface's
 * once after finishing.
 */
#include "sheet_file/sheet_pdf.hpp"

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>

#include "sheet_file/pdf_library.hpp"

namespace trebolix {
namespace {

// cairo hands back the pointer given when the surface was made, here the document's string. The
// length is needed because PDF data may contain zero bytes.
cairo_status_t appendToString(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A length in mm as PDF points, to a hundredth: legal paper is exactly 612 x 1008.
double points(double millimetres) {
  // 215.9 mm is 8.5 inches and gives 612; 216 mm would give 612.28. Rounding also removes what
  // floating-point division leaves behind.
  return std::round(millimetres / 25.4 * 72 * 100) / 100;
}

// Paints on a context whose units are the drawing's millimetres.
class Painter {
 public:
  // Keeps a reference and a plain pointer and owns neither, so library and context must outlive
  // the painter.
  Painter(const PdfLibrary& library, cairo_t* context) : cairo_(library), context_(context) {}

  void page(Paper paper) {
    cairo_.setSourceRgb(context_, 1, 1, 1);
    cairo_.rectangle(context_, 0, 0, paper.width, paper.height);
    cairo_.fill(context_);
  }

  // Consecutive lines of one stroke are stroked together.
  void lines(const std::vector<SheetLine>& lines) {
    cairo_.setLineCap(context_, CAIRO_LINE_CAP_SQUARE);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const SheetLine& line = lines[i];
      cairo_.moveTo(context_, line.from.x, line.from.y);
      cairo_.lineTo(context_, line.to.x, line.to.y);
      // Colour and width apply to the whole path when it is stroked, and stroking clears the path.
      // So the segments gather until the next line has another stroke or there is none.
      if (i + 1 == lines.size() || lines[i + 1].stroke != line.stroke) {
        stroke(line.stroke);
      }
    }
  }

  void texts(const std::vector<SheetText>& texts) {
    // Set on every call, because the strokes of lines and circles leave their own colour as the
    // source.
    cairo_.setSourceRgb(context_, 0, 0, 0);
    for (const SheetText& text : texts) {
      cairo_.selectFontFace(context_, kSheetTypeface, CAIRO_FONT_SLANT_NORMAL,
                            text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_.setFontSize(context_, text.size);
      double x = text.at.x;
      // cairo places text by its starting point, so the other anchors are worked out from the
      // measured advance: at x 50 with an advance of 8, middle starts at 46 and end at 42. Font
      // and size must be set before measuring.
      if (text.anchor != TextAnchor::start) {
        cairo_text_extents_t extents{};
        cairo_.textExtents(context_, text.text.c_str(), &extents);
        x -= text.anchor == TextAnchor::middle ? extents.x_advance / 2 : extents.x_advance;
      }
      cairo_.moveTo(context_, x, text.at.y);
      cairo_.showText(context_, text.text.c_str());
    }
  }

  void circles(const std::vector<SheetCircle>& circles) {
    for (const SheetCircle& circle : circles) {
      cairo_.newPath(context_);  // a text leaves a current point that the arc would join
      cairo_.arc(context_, circle.centre.x, circle.centre.y, circle.radius, 0,
                 2 * std::numbers::pi);
      stroke(kCircleLine);
    }
  }

 private:
  void stroke(Stroke stroke) {
    // cairo takes colour channels from 0 to 1, so 255 becomes 1.0.
    const double grey = stroke.grey / 255.0;
    cairo_.setSourceRgb(context_, grey, grey, grey);
    cairo_.setLineWidth(context_, stroke.width);
    cairo_.stroke(context_);
  }

  const PdfLibrary& cairo_;
  cairo_t* context_;
};

}  // namespace

PdfDocument sheetPdf(const SheetDrawing& drawing) {
  PdfLibrary library;
  std::string problem;
  if (!loadPdfLibrary(library, problem)) {
    return {"", problem};
  }

  const double width = points(drawing.page.width);
  const double height = points(drawing.page.height);
  PdfDocument document;
  // The document is declared before the surface, so it is destroyed after it: on an early return,
  // destroying the surface may still write into the string.
  const std::unique_ptr<cairo_surface_t, decltype(library.surfaceDestroy)> surface(
      library.pdfSurfaceCreateForStream(appendToString, &document.bytes, width, height),
      library.surfaceDestroy);
  library.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, drawing.title.c_str());
  library.pdfSurfaceSetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "trebolix");
  {
    // The inner block ends the context's life before the surface is finished.
    const std::unique_ptr<cairo_t, decltype(library.destroy)> context(library.create(surface.get()),
                                                                      library.destroy);
    // The factor, about 2.83 points to a millimetre, comes from the rounded page size, so the
    // drawing fills the page exactly. From here on coordinates, line widths and font sizes are in
    // millimetres.
    library.scale(context.get(), width / drawing.page.width, height / drawing.page.height);
    Painter painter(library, context.get());
    painter.page(drawing.page);
    painter.lines(drawing.lines);
    painter.texts(drawing.heading);
    painter.texts(drawing.labels);
    for (const ColumnDrawing& column : drawing.columns) {
      painter.texts(column.texts);
      painter.circles(column.circles);
    }
    if (const cairo_status_t status = library.status(context.get());
        status != CAIRO_STATUS_SUCCESS) {
      return {"", std::string("cairo cannot draw the sheet: ") + library.statusToString(status)};
    }
  }
  // Finishing makes cairo write out the rest of the document, so the bytes are complete, and the
  // surface's status final, only after it.
  library.surfaceFinish(surface.get());
  if (const cairo_status_t status = library.surfaceStatus(surface.get());
      status != CAIRO_STATUS_SUCCESS) {
    return {"", std::string("cairo cannot write the PDF: ") + library.statusToString(status)};
  }
  return document;
}

}  // namespace trebolix
