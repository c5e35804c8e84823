#pragma once
// "Tile types": every tile of the set with its type; a type chosen for the
// tile selected in the list.
#include <string>
#include <vector>

class wxWindow;

// Shows the dialog modally; true on OK, types then holding the choice.
bool editTileTypesDialog(wxWindow* parent, std::vector<int>& types,
                         const std::vector<std::string>& names);
