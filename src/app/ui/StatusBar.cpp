#include "app/ui/StatusBar.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <algorithm>

namespace {
// Room left of a field's text, and right of it before the ellipsis; the text
// sits a pixel lower than centred, as the toolkit's own bar drew it.
constexpr int kTextMargin = 3;
constexpr int kTextDrop = 1;
}  // namespace

#ifdef __WXGTK3__
// A field's layout, and what it was laid out for.
struct StatusBar::Field {
    PangoLayout* layout = nullptr;
    wxString text;
    int width = -1;
};
#else
struct StatusBar::Field {};
#endif

StatusBar::StatusBar(wxWindow* parent) : wxStatusBar(parent, wxID_ANY) {
    // Bound handlers come before the class's own table: this paint replaces
    // the toolkit's. It fills the background itself, in the bar's colour read
    // once here, so that the toolkit makes no drawing context for a paint and
    // asks the theme nothing.
    background = GetBackgroundColour();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &StatusBar::onPaint, this);
    Bind(wxEVT_SYS_COLOUR_CHANGED, &StatusBar::onThemeChanged, this);
#ifdef __WXGTK3__
    // A window of its own on the X server: its paints are buffered apart from
    // the canvas's. Sharing the window's buffer, a drag step's new read-out
    // made the toolkit buffer and clear the whole box from the canvas's
    // damage down to the bar, most of the window, on every step. (Under
    // Wayland the window is one surface, painted once per frame anyway.)
    if (wxGetDisplayInfo().type == wxDisplayX11)
        g_signal_connect_after(GetHandle(), "realize", G_CALLBACK(+[](GtkWidget* widget, gpointer) {
                                   if (GdkWindow* window = gtk_widget_get_window(widget))
                                       gdk_window_ensure_native(window);
                               }),
                               nullptr);
#endif
}

StatusBar::~StatusBar() {
#ifdef __WXGTK3__
    for (Field& f : fields)
        if (f.layout) g_object_unref(f.layout);
#endif
}

// Another theme: its background, and the layouts laid out again in its font.
void StatusBar::onThemeChanged(wxSysColourChangedEvent& event) {
    background = GetBackgroundColour();
#ifdef __WXGTK3__
    for (Field& f : fields)
        if (f.layout) pango_layout_context_changed(f.layout);
#endif
    Refresh();
    event.Skip();
}

// A new text repaints its field, short of the size grip, which stays as it is.
void StatusBar::DoUpdateStatusText(int number) {
    wxRect field;
    if (!GetFieldRect(number, field)) return;
    if (ShowsSizeGrip()) {
        const wxRect grip = GetSizeGripRect();
        if (field.GetRight() >= grip.GetLeft() && field.GetLeft() < grip.GetLeft())
            field.SetRight(grip.GetLeft() - 1);
    }
    RefreshRect(field);
}

#ifdef __WXGTK3__
void StatusBar::onPaint(wxPaintEvent&) {
    // The toolkit's context for this paint, already clipped to the damage and
    // in the bar's own coordinates; no wxPaintDC is needed under GTK.
    cairo_t* cr = GTKPaintContext();
    GtkWidget* widget = GetHandle();
    if (!cr || !widget) return;
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    const wxRegion& damage = GetUpdateRegion();
    cairo_set_source_rgb(cr, background.Red() / 255.0, background.Green() / 255.0,
                         background.Blue() / 255.0);
    cairo_paint(cr);

    // The size grip, drawn with the window's style as GTK draws a grip in a
    // window corner.
    const bool grip = ShowsSizeGrip();
    const wxRect gripRect = grip ? GetSizeGripRect() : wxRect();
    if (grip && damage.Contains(gripRect) != wxOutRegion) {
        GtkStyleContext* window = gtk_widget_get_style_context(gtk_widget_get_toplevel(widget));
        gtk_style_context_save(window);
        gtk_style_context_add_class(window, GTK_STYLE_CLASS_GRIP);
        gtk_style_context_set_junction_sides(window, GetLayoutDirection() == wxLayout_RightToLeft
                                                         ? GTK_JUNCTION_CORNER_BOTTOMLEFT
                                                         : GTK_JUNCTION_CORNER_BOTTOMRIGHT);
        gtk_render_handle(window, cr, gripRect.x, gripRect.y, gripRect.width, gripRect.height);
        gtk_style_context_restore(window);
    }

    const int count = GetFieldsCount();
    if (static_cast<int>(fields.size()) < count) fields.resize(count);
    for (int i = 0; i < count; ++i) {
        wxRect rect;
        if (!GetFieldRect(i, rect) || rect.width <= 0 || damage.Contains(rect) == wxOutRegion)
            continue;
        Field& f = fields[i];
        const wxString& text = GetStatusText(i);
        if (text.empty()) continue;
        // The text stops short of the grip.
        int width = rect.width - 2 * kTextMargin;
        if (grip && rect.GetRight() > gripRect.GetLeft())
            width -= rect.GetRight() - gripRect.GetLeft();
        width = std::max(width, 1);
        if (!f.layout) {
            f.layout = gtk_widget_create_pango_layout(widget, nullptr);
            pango_layout_set_ellipsize(f.layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_single_paragraph_mode(f.layout, true);
        }
        if (text != f.text) {
            pango_layout_set_text(f.layout, text.utf8_str(), -1);
            f.text = text;
        }
        if (width != f.width) {
            pango_layout_set_width(f.layout, width * PANGO_SCALE);
            f.width = width;
        }
        SetEllipsizedFlag(i, pango_layout_is_ellipsized(f.layout));
        int textWidth = 0, textHeight = 0;
        pango_layout_get_pixel_size(f.layout, &textWidth, &textHeight);
        gtk_render_layout(style, cr, rect.x + kTextMargin,
                          rect.y + (rect.height - textHeight) / 2 + kTextDrop, f.layout);
    }
}
#else
void StatusBar::onPaint(wxPaintEvent& event) { event.Skip(); }
#endif
