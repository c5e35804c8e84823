/*
 * Holds the key list as data and lays it out as the plain text of the help window. keyTable() is
 * for reading: it pairs key names with descriptions and carries no command identifiers.
 * extraKeys() is for acting: it ties further key names to commands. A new extra key therefore
 * needs an entry in both, while keysAndMouseText() picks up table changes by itself.
 */
#include "app/KeyTable.h"

#include <algorithm>

#include "app/CommandIds.h"

const std::vector<KeyRow>& keyTable() {
    // Built on the first call and kept, so the reference returned stays good between calls. The
    // order of the rows is the order in which the window shows them.
    static const std::vector<KeyRow> rows{
        {{"A"}, "New"},
        {{"L"}, "Load"},
        {{"I"}, "Import a picture"},
        {{"S"}, "Save"},
        {{"Ctrl-S"}, "Fast Save"},
        {{"D"}, "Export Data"},
        {{"E"}, "Export Image"},
        {{"Ctrl-W"}, "Close"},
        {{"F2"}, "Rename"},
        {{"Alt-O"}, "Output options"},
        {{"Alt-E"}, "Effects options"},
        {{"Ctrl-Q"}, "Quit"},
        {{"Ctrl-A"}, "About"},
        {{"F1"}, "Keys and mouse (this table)"},
        {{"Ctrl-1 ... Ctrl-9", "Ctrl-0"}, "Show open graphic 1 ... 10"},
        {{"1", "2", "3"}, "Cursor mode: Pixels, Zone, Attributes"},
        {{"4", "5", "6", "7", "8"}, "Line, Rectangle, Filled rectangle, Ellipse, Filled ellipse"},
        {{"+", "-"}, "Zoom in, out (also on the keypad)"},
        {{"Ctrl-F"}, "Zoom to fit"},
        {{"G"}, "Pixel grid"},
        {{"Ctrl-G"}, "Character grid"},
        {{"Ctrl-Z"}, "Undo"},
        {{"Ctrl-X", "Ctrl-Y", "Ctrl-Shift-Z"}, "Redo"},
        {{"Ctrl-C"}, "Copy the zone"},
        {{"Ctrl-V"}, "Paste"},
        {{"Shift-Del"}, "Cut (copy the zone, then erase it)"},
        {{"Ctrl-Shift-A"}, "Select all (the whole frame as the zone)"},
        {{"F"}, "Fill"},
        {{"T"}, "Textured Fill"},
        {{"Esc"}, "Drop the shape being dragged; leave Paste, Fill, Textured Fill"},
        {{"R"}, "Invert (ink <-> paper)"},
        {{"X"}, "Flip horizontally"},
        {{"Y"}, "Flip vertically"},
        {{"B"}, "Rotate clockwise"},
        {{"V"}, "Rotate anticlockwise"},
        {{"Ctrl-M"}, "Use mask"},
        {{"M"}, "View mask"},
        {{"N"}, "Insert next frame"},
        {{"P"}, "Insert previous frame"},
        {{"Ctrl-D"}, "Duplicate frame"},
        {{"Left", "Right"}, "Previous, next frame"},
        {{"Ctrl-T"}, "Show or hide the frame strip"},
        {{"Ctrl-P"}, "Preview animation"},
    };
    return rows;
}

const std::vector<ExtraKey>& extraKeys() {
    // The Redo menu entry shows Ctrl-X, so the other two keys of the Redo row above are tied to
    // the command here.
    static const std::vector<ExtraKey> keys{
        {"Ctrl-Y", cmd::Redo},
        {"Ctrl-Shift-Z", cmd::Redo},
    };
    return keys;
}

// Works in two passes, because the column width is known only once every row's keys have been
// joined.
std::string keysAndMouseText() {
    std::size_t width = 0;
    std::vector<std::string> keys;
    for (const KeyRow& row : keyTable()) {
        std::string joined;
        for (const std::string& key : row.keys) joined += (joined.empty() ? "" : ", ") + key;
        // The widest row is "Ctrl-X, Ctrl-Y, Ctrl-Shift-Z" with 28 characters. Being the maximum,
        // width is at least each row's size, so the unsigned subtraction in the padding below
        // cannot wrap.
        width = std::max(width, joined.size());
        keys.push_back(joined);
    }
    std::string text = "Keys\n\n";
    // keys[i] belongs to keyTable()[i], as the first pass pushed one string per row in order. The
    // row "A" gets 28 - 1 + 3 = 30 spaces and the widest row 3, so the descriptions line up.
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += "  " + keys[i] + std::string(width - keys[i].size() + 3, ' ') +
                keyTable()[i].command + "\n";
    // This half is fixed text, its columns aligned by hand; they do not follow width.
    text +=
        "\nMouse\n\n"
        "  The left and right buttons use the two tools of the cursor mode\n"
        "  (the status bar names them):\n"
        "  Pixels            set pixel (ink) / reset pixel (paper)\n"
        "  Zone              toggle pixel / click two corners to select a zone\n"
        "  Attributes        paint the chosen attributes / pick up the cell's\n"
        "  Paste, Fill,      paste or fill at the pointer / back to the\n"
        "  Textured fill     previous mode\n"
        "  Line, shapes      drag in ink / drag in paper; Shift keeps lines to\n"
        "                    45 degrees and makes squares and circles\n"
        "  The wheel scrolls (with Shift, sideways); with Ctrl it zooms.\n"
        "\nThe whole manual: man tilmora, and man tilmora-export for the\n"
        "command line.\n";
    return text;
}
