// librsvg and cairo, loaded when a PDF is drawn rather than linked into the program:
// linked, they and what they need (pango, fontconfig, GLib, ...) would be loaded and
// relocated each time the window program starts, about 7 MiB more resident memory and a
// few milliseconds, for a job the window never does.
#pragma once

#include <cairo-pdf.h>
#include <librsvg/rsvg.h>

#include <string>

namespace trebolix {

// The entry points the PDF is drawn with, from the libraries as the system installs them.
struct PdfLibrary {
  decltype(&rsvg_handle_new_from_data) handleNewFromData = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
  decltype(&g_object_unref) objectUnref = nullptr;
  decltype(&g_clear_error) clearError = nullptr;
  decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream = nullptr;
  decltype(&cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata = nullptr;
  decltype(&cairo_create) create = nullptr;
  decltype(&cairo_destroy) destroy = nullptr;
  decltype(&cairo_surface_finish) surfaceFinish = nullptr;
  decltype(&cairo_surface_status) surfaceStatus = nullptr;
  decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
  decltype(&cairo_status_to_string) statusToString = nullptr;
};

// Loads librsvg (which brings cairo and GLib) and finds every entry point. The libraries
// stay loaded until the process ends. Returns false, with `problem` set, when the
// library or an entry point is missing.
bool loadPdfLibrary(PdfLibrary& library, std::string& problem);

}  // namespace trebolix
