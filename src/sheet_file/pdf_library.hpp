// cairo, loaded when a PDF is drawn rather than linked into the program: linked, it and
// what it needs (fontconfig, FreeType, pixman, ...) would be loaded and relocated each
// time the window program starts, for a job the window never does.
#pragma once

#include <cairo-pdf.h>

#include <string>

namespace trebolix {

// The entry points the PDF is drawn with, from the library as the system installs it.
struct PdfLibrary {
  decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream = nullptr;
  decltype(&cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata = nullptr;
  decltype(&cairo_surface_finish) surfaceFinish = nullptr;
  decltype(&cairo_surface_status) surfaceStatus = nullptr;
  decltype(&cairo_surface_destroy) surfaceDestroy = nullptr;
  decltype(&cairo_create) create = nullptr;
  decltype(&cairo_status) status = nullptr;
  decltype(&cairo_destroy) destroy = nullptr;
  decltype(&cairo_status_to_string) statusToString = nullptr;
  decltype(&cairo_scale) scale = nullptr;
  decltype(&cairo_set_source_rgb) setSourceRgb = nullptr;
  decltype(&cairo_set_line_width) setLineWidth = nullptr;
  decltype(&cairo_set_line_cap) setLineCap = nullptr;
  decltype(&cairo_rectangle) rectangle = nullptr;
  decltype(&cairo_fill) fill = nullptr;
  decltype(&cairo_new_path) newPath = nullptr;
  decltype(&cairo_move_to) moveTo = nullptr;
  decltype(&cairo_line_to) lineTo = nullptr;
  decltype(&cairo_arc) arc = nullptr;
  decltype(&cairo_stroke) stroke = nullptr;
  decltype(&cairo_select_font_face) selectFontFace = nullptr;
  decltype(&cairo_set_font_size) setFontSize = nullptr;
  decltype(&cairo_text_extents) textExtents = nullptr;
  decltype(&cairo_show_text) showText = nullptr;
};

// Loads cairo and finds every entry point. The library stays loaded until the process
// ends. Returns false, with `problem` set, when the library or an entry point is missing.
bool loadPdfLibrary(PdfLibrary& library, std::string& problem);

}  // namespace trebolix
