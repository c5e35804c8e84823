#pragma once
// "New map": the map's size and its screens' size in tiles, the tile size,
// and the tile set (an open graphic, or a graphic file chosen after OK).
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "app/EditorUi.h"

class wxSpinCtrl;
class wxChoice;

class NewMapDialog : public wxDialog {
public:
    NewMapDialog(wxWindow* parent, const NewMapRequest& proposed,
                 const std::vector<std::string>& graphics);
    NewMapRequest request() const;

    // The tile sizes offered, in pixels.
    static constexpr int kTileSizes[][2] = {{8, 8},  {16, 16}, {24, 24}, {32, 32},
                                            {8, 16}, {16, 8},  {16, 24}, {24, 16}};

private:
    wxSpinCtrl* width;
    wxSpinCtrl* height;
    wxSpinCtrl* screenWidth;
    wxSpinCtrl* screenHeight;
    wxChoice* tileSize;
    wxChoice* tileSet;
};

std::optional<NewMapRequest> askNewMapSettings(wxWindow* parent, const NewMapRequest& proposed,
                                               const std::vector<std::string>& graphics);
