#pragma once
// What the canvas shows of itself, kept between paints: a 32-bit cairo image
// of the visible part of the canvas, which the window system paints straight
// from its memory. A paint converts into it only the pixels the editor hands
// on for the damaged area and sends on only those, so no paint allocates or
// converts the whole view.
#include <cairo.h>

#include "canvas/BufferSurface.h"

class ScreenImage {
public:
    ScreenImage() = default;
    ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // Starts a paint of the view: the image covers the visible part of the
    // canvas, whose top-left corner is canvas pixel (view.viewX, view.viewY).
    // The image is made anew only when the view's size changed. The editor
    // paints onto the surface returned.
    BufferSurface& beginPaint(const CanvasView& view);
    // Sends what was painted since beginPaint to cr (a context in
    // canvas-window pixels), within area.
    void show(cairo_t* cr, const Rect& area);

    // The image's pixel at canvas pixel (x, y), as 0xRRGGBB; for tests.
    uint32_t pixel(int x, int y) const { return target.pixel(x, y); }

private:
    cairo_surface_t* surface = nullptr;
    BufferSurface target;
};
