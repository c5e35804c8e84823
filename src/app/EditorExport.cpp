// Export Data and the output options.
#include "app/Editor.h"
#include "app/Texts.h"
#include "export/ExportData.h"
#include "export/ExportLayout.h"
#include "export/PlanPacking.h"
#include "export/ExportVerdict.h"
#include "files/FileNames.h"
#include "files/FileTypes.h"
#include "files/GraphicFiles.h"

void Editor::exportData() {
    if (!haveGraphic()) return;
    st.lastToolX = -1;
    const ExportSettings& settings = st.settings.output;
    const OutputOptions& options = settings.custom;
    DirectorySettings& d = st.settings.directories;
    const int filter =
        (options.DefaultExport >= 0 && options.DefaultExport <= 2) ? options.DefaultExport : 0;
    // Appending expects an existing file, so only replacing asks first.
    const auto chosen =
        ui.askExportPath(text::kSaveMessage, d.ExportDataPath, st.currentDocument->name,
                         exportDataFilter(filter), options.Append == 0);
    if (!chosen) return;
    const std::string& path = chosen->path;
    if (d.RememberExportDataPath) d.ExportDataPath = directoryPart(path);
    // A known ending decides the writer; for any other, the file type chosen
    // in the dialog (or, when the port cannot tell, the name's last letters).
    const ExportFormat format =
        exportFormatFor(path, exportDataFilterFormat(filter, chosen->filterIndex));
    // A name ending in ".zx0" asks for packed data, forward unless the
    // options say backwards.
    ExportSettings used = settings;
    used.Export_pack = exportPackFor(path, used.Export_pack);
    const ExportPlan plan = planExport(*st.currentDocument, used);
    const std::string error = writeExport(plan, path, format);
    if (!error.empty()) {
        ui.showMessage(error, kFileWarningCaption);
        return;
    }
    const std::string saved = packedRatioText(plan);
    if (!saved.empty()) ui.setStatus(0, path.substr(directoryPart(path).size()) + ": " + saved);
}

std::string Editor::exportVerdict(const ExportSettings& settings) const {
    return ::exportVerdict(haveGraphic() ? st.currentDocument : nullptr, settings);
}

void Editor::outputOptions() {
    ExportSettings settings = st.settings.output;
    if (!ui.editExportSettings(settings)) return;
    st.settings.output = settings;
    announce(change::Settings);
}
