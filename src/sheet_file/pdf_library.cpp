#include "sheet_file/pdf_library.hpp"

#include <dlfcn.h>

namespace trebolix {
namespace {

constexpr const char* kLibrsvg = "librsvg-2.so.2";

// The entry point `name` of `handle` or of the libraries it loaded, as `entry`'s type.
template <typename Entry>
bool find(void* handle, const char* name, Entry& entry, std::string& problem) {
  entry = reinterpret_cast<Entry>(::dlsym(handle, name));
  if (entry == nullptr) {
    problem = std::string(kLibrsvg) + " or what it loads has no " + name;
  }
  return entry != nullptr;
}

}  // namespace

bool loadPdfLibrary(PdfLibrary& library, std::string& problem) {
  // Never unloaded: GLib's types cannot be unregistered.
  void* handle = ::dlopen(kLibrsvg, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    const char* error = ::dlerror();
    problem = std::string("cannot load ") + kLibrsvg + ": " + (error != nullptr ? error : "");
    return false;
  }
  return find(handle, "rsvg_handle_new_from_data", library.handleNewFromData, problem) &&
         find(handle, "rsvg_handle_render_document", library.renderDocument, problem) &&
         find(handle, "g_object_unref", library.objectUnref, problem) &&
         find(handle, "g_clear_error", library.clearError, problem) &&
         find(handle, "cairo_pdf_surface_create_for_stream", library.pdfSurfaceCreateForStream,
              problem) &&
         find(handle, "cairo_pdf_surface_set_metadata", library.pdfSurfaceSetMetadata, problem) &&
         find(handle, "cairo_create", library.create, problem) &&
         find(handle, "cairo_destroy", library.destroy, problem) &&
         find(handle, "cairo_surface_finish", library.surfaceFinish, problem) &&
         find(handle, "cairo_surface_status", library.surfaceStatus, problem) &&
         find(handle, "cairo_surface_destroy", library.surfaceDestroy, problem) &&
         find(handle, "cairo_status_to_string", library.statusToString, problem);
}

}  // namespace trebolix
