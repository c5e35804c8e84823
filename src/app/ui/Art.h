#pragma once
// The program's pixel art: toolbar bitmaps, colour swatches and the window
// icon, drawn in code from small character maps.
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include "app/MenuModel.h"

namespace art {

// Toolbar bitmap of a tool: 16 x 16, except Save and Eraser which are 16 x 15.
wxImage toolImage(ToolArt art);
wxBitmap toolBitmap(ToolArt art);

// Colour swatches, 16 x 16. Index 0-7: ink or paper colour 0-7; 8: bright or
// flash off; 9: bright or flash on; 10: the keep value of every selector.
// The selected swatch carries a small marker.
constexpr int kSwatchCount = 11;
constexpr int kSwatchOff = 8;
constexpr int kSwatchOn = 9;
constexpr int kSwatchKeep = 10;
wxImage swatchImage(int index, bool selected);
wxBitmap swatchBitmap(int index, bool selected);

// The 32 x 32 window icon.
wxImage iconImage();
wxIcon windowIcon();

}  // namespace art
