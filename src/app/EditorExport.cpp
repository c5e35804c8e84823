// Export Data and the output options.
#include "app/Editor.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"

namespace {

// The save dialog's filters; DefaultExport picks which type comes first.
const char* const kExportFilters[3] = {
    "raw BINary (*.BIN)|*.BIN|ASM Source (*.ASM)|*.ASM|C Source (*.C)|*.C",
    "ASM Source (*.ASM)|*.ASM|C Source (*.C)|*.C|raw BINary (*.BIN)|*.BIN",
    "C Source (*.C)|*.C|raw BINary (*.BIN)|*.BIN|ASM Source (*.ASM)|*.ASM",
};

OutputOptions outputOptionsOf(const Settings& s) {
    OutputOptions o;
    o.SaveAttrOption = s.SaveAttrOption;
    o.Priorities = s.Priorities;
    o.Interleave = s.Interleave;
    o.MaskFirst = s.MaskFirst;
    o.AttrMask = s.AttrMask;
    o.AttrMaskInk = s.AttrMaskInk;
    o.AttrMaskPaper = s.AttrMaskPaper;
    o.AttrMaskBright = s.AttrMaskBright;
    o.AttrMaskFlash = s.AttrMaskFlash;
    o.ZigZag = s.ZigZag;
    o.Z88dksize = s.Z88dksize;
    o.NoLabel = s.NoLabel;
    o.Append = s.Append;
    return o;
}

void storeOutputOptions(const OutputOptions& o, Settings& s) {
    s.SaveAttrOption = o.SaveAttrOption;
    s.Priorities = o.Priorities;
    s.Interleave = o.Interleave;
    s.MaskFirst = o.MaskFirst;
    s.AttrMask = o.AttrMask;
    s.AttrMaskInk = o.AttrMaskInk;
    s.AttrMaskPaper = o.AttrMaskPaper;
    s.AttrMaskBright = o.AttrMaskBright;
    s.AttrMaskFlash = o.AttrMaskFlash;
    s.ZigZag = o.ZigZag;
    s.Z88dksize = o.Z88dksize;
    s.NoLabel = o.NoLabel;
    s.Append = o.Append;
}

}  // namespace

void Editor::exportData() {
    if (!haveGraphic()) return;
    lastToolX = -1;
    const int filter = (DefaultExport >= 0 && DefaultExport <= 2) ? DefaultExport : 0;
    // Appending expects an existing file, so only replacing asks first.
    const auto path = ui.askSavePath("Choose a file name to save", ExportDataPath,
                                     currentDocument->name, kExportFilters[filter], Append == 0);
    if (!path) return;
    if (RememberExportDataPath) ExportDataPath = directoryPart(*path);
    const OutputOptions options = outputOptionsOf(*this);
    const std::string error =
        exportDocument(*currentDocument, *path, options, AsmType, attributeMaskByte(options));
    if (!error.empty()) ui.showMessage(error, kFileWarningCaption);
}

void Editor::outputOptions() {
    OutputOptions options = outputOptionsOf(*this);
    if (ui.editOutputOptions(options)) storeOutputOptions(options, *this);
}
