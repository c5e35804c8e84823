/*
 * Converts the dropped paths to UTF-8, whatever the locale, and hands them to the frame's editor
 * in one call.
 */
#include "app/ui/DnDFile.h"

#include <string>
#include <vector>

#include "app/ui/TheFrame.h"

bool DnDFile::OnDropFiles(wxCoord, wxCoord, const wxArrayString& filenames) {
    std::vector<std::string> paths;
    paths.reserve(filenames.size());
    for (const wxString& name : filenames) paths.emplace_back(name.utf8_str());
    owner->editor().openDroppedFiles(paths);
    return true;
}
