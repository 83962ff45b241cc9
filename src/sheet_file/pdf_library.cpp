/*
 * Opens the cairo shared library at run time and fills a table of function pointers from it.
 * loadPdfLibrary chains its lookups with &&, so the first missing name ends the search and its
 * message is the one the caller gets. After a false result the table may be filled in part, and
 * nothing may be called through it.
 */
#include "sheet_file/pdf_library.hpp"

#include <dlfcn.h>

namespace trebolix {
namespace {

// The name with the ABI number is the one programs load at run time; the plain libcairo.so usually
// comes only with development packages.
constexpr const char* kCairo = "libcairo.so.2";

// The entry point `name` of `handle` as `entry`'s type.
template <typename Entry>
bool find(void* handle, const char* name, Entry& entry, std::string& problem) {
  // The field passed in decides the type, but the cast accepts any address, so the name and the
  // field must be paired correctly by hand.
  entry = reinterpret_cast<Entry>(::dlsym(handle, name));
  if (entry == nullptr) {
    problem = std::string(kCairo) + " has no " + name;
  }
  return entry != nullptr;
}

}  // namespace

bool loadPdfLibrary(PdfLibrary& library, std::string& problem) {
  // Never closed: the process draws one PDF and ends.
  void* handle = ::dlopen(kCairo, RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW resolves the library's functions while it loads, so an unresolved one fails here and
  // not in the middle of a drawing.
  if (handle == nullptr) {
    // dlerror clears its message when read and may return null, so it is called once and checked
    // before it joins the text.
    const char* error = ::dlerror();
    problem = std::string("cannot load ") + kCairo + ": " + (error != nullptr ? error : "");
    return false;
  }
  // A pointer added to PdfLibrary needs its lookup here too, or it stays null and the first call
  // through it crashes.
  return find(handle, "cairo_pdf_surface_create_for_stream", library.pdfSurfaceCreateForStream,
              problem) &&
         find(handle, "cairo_pdf_surface_set_metadata", library.pdfSurfaceSetMetadata, problem) &&
         find(handle, "cairo_surface_finish", library.surfaceFinish, problem) &&
         find(handle, "cairo_surface_status", library.surfaceStatus, problem) &&
         find(handle, "cairo_surface_destroy", library.surfaceDestroy, problem) &&
         find(handle, "cairo_create", library.create, problem) &&
         find(handle, "cairo_status", library.status, problem) &&
         find(handle, "cairo_destroy", library.destroy, problem) &&
         find(handle, "cairo_status_to_string", library.statusToString, problem) &&
         find(handle, "cairo_scale", library.scale, problem) &&
         find(handle, "cairo_set_source_rgb", library.setSourceRgb, problem) &&
         find(handle, "cairo_set_line_width", library.setLineWidth, problem) &&
         find(handle, "cairo_set_line_cap", library.setLineCap, problem) &&
         find(handle, "cairo_rectangle", library.rectangle, problem) &&
         find(handle, "cairo_fill", library.fill, problem) &&
         find(handle, "cairo_new_path", library.newPath, problem) &&
         find(handle, "cairo_move_to", library.moveTo, problem) &&
         find(handle, "cairo_line_to", library.lineTo, problem) &&
         find(handle, "cairo_arc", library.arc, problem) &&
         find(handle, "cairo_stroke", library.stroke, problem) &&
         find(handle, "cairo_select_font_face", library.selectFontFace, problem) &&
         find(handle, "cairo_set_font_size", library.setFontSize, problem) &&
         find(handle, "cairo_text_extents", library.textExtents, problem) &&
         find(handle, "cairo_show_text", library.showText, problem);
}

}  // namespace trebolix
