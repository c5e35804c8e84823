/*
 * Shows the bytes of an export plan as a coloured hex grid with a summary above and a description
 * of the byte under the pointer below. A change arrives through announced, which queues one
 * planChanged; that asks source for the plan, copies its values and kinds, and has the grid
 * repaint the rows that differ. Pointer moves run the other way, from the grid through hoverByte
 * to the listener. The plan itself is borrowed, so its owner must keep it alive until the next
 * read or detach.
 */
#include "export/ui/ByteMapWindow.h"

#include <wx/brush.h>
#include <wx/dcbuffer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>

#include "export/PlanPacking.h"

namespace {

constexpr int kBytesPerRow = 16;

// The legend text in the window's constructor names these colours, so the two must change
// together. Both attribute kinds share one colour.
wxColour kindColour(ByteKind kind) {
    switch (kind) {
        case ByteKind::Header: return wxColour(250, 200, 140);
        case ByteKind::Pad: return wxColour(215, 215, 215);
        case ByteKind::Graphic: return wxColour(175, 230, 175);
        case ByteKind::Mask: return wxColour(170, 200, 245);
        case ByteKind::Attribute:
        case ByteKind::MaskAttribute: return wxColour(245, 235, 150);
    }
    return *wxWHITE;
}

}  // namespace

// The rows of bytes; only the rows in view are drawn.
class ByteMapGrid : public wxScrolledCanvas {
public:
    explicit ByteMapGrid(ByteMapWindow* owner)
        : wxScrolledCanvas(owner, wxID_ANY, wxDefaultPosition, wxSize(-1, 400),
                           wxVSCROLL | wxFULL_REPAINT_ON_RESIZE),
          window(owner) {
        // The font comes first because the cell and offset sizes below are measured with it.
        SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
        // wxAutoBufferedPaintDC needs this background style; onPaint then clears the whole
        // background itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        cell = wxSize(GetTextExtent("00").x + 6, GetCharHeight() + 4);
        offsetWidth = GetTextExtent("000000").x + 8;
        SetMinSize(wxSize(offsetWidth + kBytesPerRow * cell.x + 24, 16 * cell.y));
        Bind(wxEVT_PAINT, &ByteMapGrid::onPaint, this);
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { window->hoverByte(byteAt(e.GetPosition())); });
        Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { window->hoverByte(-1); });
    }

    // Bytes from first to last (inclusive) may show other values or kinds:
    // only their rows are drawn again. A change of length redraws it all.
    void contentChanged(long first, long last, bool lengthChanged) {
        if (lengthChanged) {
            // Rounded up so a partly filled last row can be scrolled to: 208 bytes take 13 rows,
            // 209 take 14. The present scroll row is passed on, so the view doesn't jump to the
            // top.
            const long rows =
                (static_cast<long>(window->shownValues.size()) + kBytesPerRow - 1) / kBytesPerRow;
            SetScrollbars(0, cell.y, 0, static_cast<int>(rows), 0, GetViewStart().y);
            Refresh(false);
            return;
        }
        // planChanged passes last = -1 when no byte differs, for instance when just the summary
        // changed.
        if (first > last) return;
        const int rowFirst = static_cast<int>(first / kBytesPerRow);
        const int rowLast = static_cast<int>(last / kBytesPerRow);
        int x = 0, y = 0;
        // RefreshRect wants window coordinates, so the scroll position is taken off. Bytes 20 to
        // 40 repaint rows 1 and 2.
        CalcScrolledPosition(0, rowFirst * cell.y, &x, &y);
        RefreshRect(wxRect(0, y, GetClientSize().x, (rowLast - rowFirst + 1) * cell.y), false);
    }

    void showByte(long byte) {
        if (byte < 0) return;
        const int row = static_cast<int>(byte / kBytesPerRow);
        const int first = GetViewStart().y, visible = GetClientSize().y / cell.y;
        // A row already in view doesn't move. Otherwise it is put near the middle: row 50 with 16
        // rows visible makes row 42 the top one.
        if (row < first || row >= first + visible) Scroll(0, std::max(0, row - visible / 2));
        Refresh(false);
    }

    long byteAt(wxPoint p) const {
        const wxPoint at = CalcUnscrolledPosition(p);
        const int column = (at.x - offsetWidth) / cell.x;
        // Tested on x itself, because integer division rounds towards zero and a point just left
        // of the first column would otherwise count as column 0.
        if (at.x < offsetWidth || column >= kBytesPerRow) return -1;
        // With offsetWidth 50 and cells 20 wide, x = 95 is column 2; in row 3 that is byte 3 * 16
        // + 2 = 50.
        const long byte = static_cast<long>(at.y / cell.y) * kBytesPerRow + column;
        return byte < static_cast<long>(window->shownValues.size()) ? byte : -1;
    }

private:
    void onPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        // Moves the origin by the scroll position, so the drawing below uses the whole grid's
        // coordinates.
        DoPrepareDC(dc);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(GetFont());
        dc.SetPen(*wxTRANSPARENT_PEN);
        const auto& values = window->shownValues;
        const int firstRow = GetViewStart().y;
        // One row more than fits, for the row cut off at the lower edge; the loop stops earlier at
        // the end of the data.
        const int lastRow = firstRow + GetClientSize().y / cell.y + 1;
        char text[16];
        for (int row = firstRow; row <= lastRow; ++row) {
            const long start = static_cast<long>(row) * kBytesPerRow;
            if (start >= static_cast<long>(values.size())) break;
            const int y = row * cell.y;
            std::snprintf(text, sizeof text, "%06ld", start);
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText(text, 2, y + 2);
            for (int c = 0; c < kBytesPerRow && start + c < static_cast<long>(values.size()); ++c) {
                const long i = start + c;
                const int x = offsetWidth + c * cell.x;
                const bool marked = i == window->redByte();
                // Kinds are looked up by the value's position, so the plan must have as many
                // planned bytes as section values.
                dc.SetBrush(wxBrush(marked
                                        ? wxColour(200, 30, 30)
                                        : kindColour(window->shownKinds[static_cast<size_t>(i)])));
                dc.DrawRectangle(x, y, cell.x - 1, cell.y - 1);
                std::snprintf(text, sizeof text, "%02X", values[static_cast<size_t>(i)]);
                dc.SetTextForeground(marked ? *wxWHITE : *wxBLACK);
                dc.DrawText(text, x + 3, y + 2);
            }
        }
    }

    ByteMapWindow* window;
    wxSize cell;
    int offsetWidth = 0;
};

ByteMapWindow::ByteMapWindow(wxWindow* parent, std::function<const ExportPlan*()> source_,
                             std::function<void()> onClosed_)
    : wxFrame(parent, wxID_ANY, "Byte map", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      source(std::move(source_)),
      onClosed(std::move(onClosed_)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    packedLine = new wxStaticText(this, wxID_ANY, "");
    // Hidden until a packed plan gives it text, so it takes no room in the layout.
    packedLine->Hide();
    summary = new wxStaticText(this, wxID_ANY, "");
    hover = new wxStaticText(this, wxID_ANY, "");
    grid = new ByteMapGrid(this);
    auto* legend = new wxStaticText(
        this, wxID_ANY,
        wxString::FromUTF8("green graphic \xC2\xB7 blue mask \xC2\xB7 yellow attribute \xC2\xB7 "
                           "grey pad \xC2\xB7 orange header \xC2\xB7 red: under the pointer"));
    top->Add(packedLine, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 5);
    top->Add(summary, 0, wxALL | wxEXPAND, 5);
    top->Add(legend, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    top->Add(grid, 1, wxALL | wxEXPAND, 5);
    top->Add(hover, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(top);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // Cleared after the call so that the destructor doesn't report the close a second time.
        // Skip lets the default handler go on to destroy the frame.
        if (onClosed) onClosed();
        onClosed = nullptr;
        e.Skip();
    });
    // The first read comes last because it writes to the labels, the grid and the sizer made
    // above.
    planChanged();
}

ByteMapWindow::~ByteMapWindow() {
    // Destroyed without a close (by its owner or by code): still say so.
    if (onClosed) onClosed();
}

void ByteMapWindow::setHoverListener(std::function<void(long)> listener) {
    hoverListener = std::move(listener);
}

// For an owner that goes away first: afterwards neither the destructor nor a read still queued can
// call back into it. Such a read finds no source and shows "No graphic".
void ByteMapWindow::detach() {
    onClosed = nullptr;
    hoverListener = nullptr;
    source = nullptr;
    plan = nullptr;
}

void ByteMapWindow::announced() {
    // A drag announces every step: the plan is read once the step's events
    // are handled, not once per announcement.
    if (readPending) return;
    readPending = true;
    CallAfter([this] {
        // Lowered before the read, so an announcement made during it queues another one.
        readPending = false;
        planChanged();
    });
}

void ByteMapWindow::planChanged() {
    ++reads;
    plan = source ? source() : nullptr;
    std::vector<uint8_t> values;
    std::vector<ByteKind> kinds;
    // A refused plan leaves both lists empty: the grid goes blank and the summary carries the
    // reason.
    if (plan && plan->error.empty()) {
        values = renderPlan(*plan);
        kinds.reserve(plan->bytes.size());
        for (const PlannedByte& b : plan->bytes) kinds.push_back(b.kind);
    }
    const wxString packed = packedText();
    if (packedLine->GetLabel() != packed) {
        packedLine->SetLabel(packed);
        packedLine->Show(!packed.empty());
        // A line more on top: the window grows rather than the grid shrinking.
        const int need = GetSizer()->ComputeFittingWindowSize(this).y;
        if (GetSize().y < need) SetSize(GetSize().x, need);
        Layout();
    }
    // plan already points to the new plan here, so leaving early skips just the repaint and the
    // listener.
    if (values == shownValues && kinds == shownKinds && summary->GetLabel() == summaryText())
        return;
    const bool lengthChanged =
        values.size() != shownValues.size() || kinds.size() != shownKinds.size();
    // Start values for an empty range: the first difference pulls first down and last up, and with
    // none last stays below first. Bytes are compared one by one just when both lists kept their
    // length.
    long first = static_cast<long>(values.size()), last = -1;
    if (!lengthChanged)
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] != shownValues[i] || kinds[i] != shownKinds[i]) {
                first = std::min(first, static_cast<long>(i));
                last = static_cast<long>(i);
            }
    shownValues = std::move(values);
    shownKinds = std::move(kinds);
    // An index past the new end would name a byte that no longer exists.
    if (markedByte >= static_cast<long>(shownValues.size())) markedByte = -1;
    // The byte under the pointer may hold other pixels now: mark them again.
    if (hoveredByte >= static_cast<long>(shownValues.size())) hoveredByte = -1;
    if (hoverListener) hoverListener(hoveredByte);
    summary->SetLabel(summaryText());
    grid->contentChanged(first, last, lengthChanged);
}

wxString ByteMapWindow::packedText() const {
    return plan ? wxString::FromUTF8(packedSizeText(*plan)) : wxString();
}

wxString ByteMapWindow::summaryText() const {
    if (!plan) return "No graphic";
    if (!plan->error.empty()) return wxString::FromUTF8(plan->error);
    std::string text = plan->preset + ": " + std::to_string(plan->bytes.size()) + " bytes";
    if (plan->frameBytes > 0) text += ", " + std::to_string(plan->frameBytes) + " per frame";
    // The packed sizes have their own line above.
    const PackedSizes packed = packedSizes(*plan);
    // SIZE is left out in any case. rfind finds the suffix in FRAME1_OFFSET and FRAME12_OFFSET
    // alike, so a graphic of many frames doesn't flood the line.
    for (const NamedConstant& c : plan->constants)
        if (c.name != "SIZE" && !(packed.any && (c.name == "PACKED_SIZE" || c.name == "DELTA" ||
                                                  c.name.rfind("_OFFSET") != std::string::npos)))
            text += ", " + c.name + " " + std::to_string(c.value);
    return wxString::FromUTF8(text);
}

void ByteMapWindow::markByte(long byte) {
    // Marking the same byte again does nothing, so the grid doesn't scroll back after the user has
    // moved away from it.
    if (byte == markedByte) return;
    markedByte = byte;
    grid->showByte(byte);
    // showByte ignores a negative byte, so this repaint is what removes the old mark when nothing
    // is marked.
    grid->Refresh(false);
}

void ByteMapWindow::hoverByte(long byte) {
    // Whatever the plan doesn't hold becomes -1, so the listener and the label have one value for
    // "no byte".
    if (!plan || byte < 0 || byte >= static_cast<long>(plan->bytes.size())) byte = -1;
    // The listener and the repaint wait for a change of byte, since moves within one cell arrive
    // here too; the text below is set on each call.
    if (byte != hoveredByte) {
        hoveredByte = byte;
        if (hoverListener) hoverListener(byte);
        grid->Refresh(false);  // the red mark follows this pointer
    }
    if (byte < 0) {
        hover->SetLabel("");
        return;
    }
    char head[32];
    std::snprintf(head, sizeof head, "byte %ld = %02X: ", byte,
                  shownValues[static_cast<size_t>(byte)]);
    hover->SetLabel(
        wxString::FromUTF8(head + describePlannedByte(*plan, static_cast<size_t>(byte))));
}

wxString ByteMapWindow::hoverText() const { return hover->GetLabel(); }
