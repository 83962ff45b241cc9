#include "sheet_file/sheet_pdf.hpp"

#include <cairo-pdf.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace trebolix {
namespace {

struct HandleRelease {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// The message of a GLib error, which it frees.
std::string takeMessage(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return message;
}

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
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, HandleRelease> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle) {
    return {"", "librsvg cannot read the sheet: " + takeMessage(error)};
  }

  const double width = points(paper.width);
  const double height = points(paper.height);
  PdfDocument document;
  const std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_pdf_surface_create_for_stream(appendToString, &document.bytes, width, height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "trebolix");
  {
    const std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
      return {"", "librsvg cannot draw the sheet: " + takeMessage(error)};
    }
  }
  cairo_surface_finish(surface.get());
  if (const cairo_status_t status = cairo_surface_status(surface.get());
      status != CAIRO_STATUS_SUCCESS) {
    return {"", std::string("cairo cannot write the PDF: ") + cairo_status_to_string(status)};
  }
  return document;
}

}  // namespace trebolix
