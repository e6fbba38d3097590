// SVG text to PNG through librsvg and cairo.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <filesystem>

#include "Svg.h"

namespace art {

bool Rasterise(const Drawing& d, const std::string& file, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(d.svg.data()), d.svg.size(), &err);
    if (!handle) {
        error = err ? err->message : "unreadable SVG";
        if (err) g_error_free(err);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d.w, d.h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(d.w), static_cast<double>(d.h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (!ok) {
        error = err ? err->message : "SVG could not be drawn";
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    if (ok) {
        std::filesystem::create_directories(std::filesystem::u8path(file).parent_path());
        cairo_surface_flush(surface);
        if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + file;
            ok = false;
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

}  // namespace art
