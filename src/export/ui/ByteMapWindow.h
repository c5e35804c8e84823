#pragma once
// "Byte map": the export as rows of 16 hex bytes, coloured by what each byte
// holds (graphic, mask, attribute, pad, header), with the total and per-frame
// size on top, and above them the packed size when the export is packed.
// Moving over a byte names its source (and tells the listener,
// which marks its pixels on the canvas); the byte under the canvas pointer is
// marked. It reads the editor's export plan, so it shows
// what Export Data writes, and follows edits and option changes as the
// editor announces them: while nothing changes it does no work.
#include <wx/frame.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "export/ExportPlan.h"

class wxStaticText;
class ByteMapGrid;

class ByteMapWindow : public wxFrame {
public:
    // source answers the plan to show now (null: no graphic); it is asked
    // again after each announced change. onClosed runs when the user closes
    // the window, before it goes.
    ByteMapWindow(wxWindow* parent, std::function<const ExportPlan*()> source,
                  std::function<void()> onClosed);
    ~ByteMapWindow() override;

    // The plan may have changed: it is read again once the events waiting
    // now are handled, however many announcements came meanwhile.
    void announced();
    // Reads the plan and its values again; repaints the rows that changed.
    void planChanged();
    // How many times the plan was read, for tests.
    long readCount() const { return reads; }
    // The byte the canvas pointer is over (-1: none), marked and scrolled to.
    void markByte(long byte);
    // listener hears of the byte under the pointer whenever it changes (-1:
    // none, the pointer left the bytes).
    void setHoverListener(std::function<void(long)> listener);
    // Forgets the source, for an owner that is going away.
    void detach();

    // What the grid shows, for the pointer and for tests.
    const std::vector<uint8_t>& values() const { return shownValues; }
    long marked() const { return markedByte; }
    // The byte painted red, as the legend says: the one under the window's
    // own pointer, else the one under the canvas pointer (-1: none).
    long redByte() const { return hoveredByte >= 0 ? hoveredByte : markedByte; }
    void hoverByte(long byte);
    wxString hoverText() const;
    wxString summaryText() const;
    // "6,912 → 2,202 bytes, 31.9 %, delta 3" on top when the export is
    // packed; empty (and hidden) otherwise.
    wxString packedText() const;

private:
    friend class ByteMapGrid;
    std::function<const ExportPlan*()> source;
    std::function<void()> onClosed;
    const ExportPlan* plan = nullptr;
    std::vector<uint8_t> shownValues;
    std::vector<ByteKind> shownKinds;
    long markedByte = -1;
    std::function<void(long)> hoverListener;
    long hoveredByte = -1;
    wxStaticText* packedLine;
    wxStaticText* summary;
    wxStaticText* hover;
    ByteMapGrid* grid;
    bool readPending = false;
    long reads = 0;
};
