// Export Data and the output options.
#include "app/Editor.h"
#include "app/Texts.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "files/FileNames.h"
#include "files/GraphicFiles.h"

void Editor::exportData() {
    if (!haveGraphic()) return;
    st.lastToolX = -1;
    const OutputOptions& options = st.settings.output;
    DirectorySettings& d = st.settings.directories;
    const int filter =
        (options.DefaultExport >= 0 && options.DefaultExport <= 2) ? options.DefaultExport : 0;
    // Appending expects an existing file, so only replacing asks first.
    const auto path = ui.askSavePath(text::kSaveMessage, d.ExportDataPath, st.currentDocument->name,
                                     text::kExportFilters[filter], options.Append == 0);
    if (!path) return;
    if (d.RememberExportDataPath) d.ExportDataPath = directoryPart(*path);
    const std::string error = exportDocument(*st.currentDocument, *path, options, options.AsmType,
                                             attributeMaskByte(options));
    if (!error.empty()) ui.showMessage(error, kFileWarningCaption);
}

void Editor::outputOptions() {
    OutputOptions options = st.settings.output;
    if (ui.editOutputOptions(options)) st.settings.output = options;
}
