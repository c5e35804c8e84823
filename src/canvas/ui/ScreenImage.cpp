/*
 * Keeps one cairo image as large as the visible canvas: beginPaint sizes it and attaches the
 * buffer surface to its memory, the caller paints there, and show then fills the copied
 * rectangles, cut to an area, from the image into the window's context.
 */
#include "canvas/ui/ScreenImage.h"

#include <algorithm>

ScreenImage::~ScreenImage() {
    if (surface) cairo_surface_destroy(surface);
}

BufferSurface& ScreenImage::beginPaint(const CanvasView& view) {
    // A window without width or height still gets an image of one pixel.
    const int w = std::max(view.clientWidth, 1), h = std::max(view.clientHeight, 1);
    if (!surface || w != cairo_image_surface_get_width(surface) ||
        h != cairo_image_surface_get_height(surface)) {
        if (surface) cairo_surface_destroy(surface);
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    }
    // Cairo may still hold drawing of its own on the surface; finish it before
    // pixels are written behind its back.
    cairo_surface_flush(surface);
    target.attach(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                  cairo_image_surface_get_stride(surface),
                  Rect::sized(view.viewX, view.viewY, w, h));
    return target;
}

void ScreenImage::show(cairo_t* cr, const Rect& area) {
    if (!surface || target.copied().empty()) return;
    const Rect& image = target.area();
    // The pixels were written past cairo, so it must be told which changed. The rectangles are in
    // canvas pixels, while the image counts from its own corner.
    for (const Rect& r : target.copied())
        cairo_surface_mark_dirty_rectangle(surface, r.x0 - image.x0, r.y0 - image.y0, r.width(),
                                           r.height());
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, surface, image.x0, image.y0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    for (const Rect& r : target.copied()) {
        const Rect shown = r.clipped(area);
        if (!shown.empty()) cairo_rectangle(cr, shown.x0, shown.y0, shown.width(), shown.height());
    }
    cairo_fill(cr);
    cairo_restore(cr);
}
