// SVG text to PNG through librsvg and cairo.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Svg.h"

namespace art {

namespace {
// A drawing that covers its whole frame, but for a few edge pixels the anti-aliasing left not quite
// opaque, is a backdrop: it is made wholly opaque, so that nothing behind it shows through its seams
// and the game knows it hides what lies under it. Drawings with real transparency are left as drawn.
void MakeBackdropOpaque(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    constexpr uint32_t kLeastAlpha = 128;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) < kLeastAlpha) return;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            if (a == 255) continue;
            // Cairo keeps its colours premultiplied: undo that, then stand the colour at full alpha.
            auto channel = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a) << shift; };
            row[x] = 0xff000000u | channel(16) | channel(8) | channel(0);
        }
    }
    cairo_surface_mark_dirty(surface);
}
}  // namespace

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
    if (ok) MakeBackdropOpaque(surface);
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
