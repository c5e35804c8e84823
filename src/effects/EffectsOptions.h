#pragma once
// What the effects and Erase change, and how the moves step. Each field is
// named as its key in Tilmora.ini.
struct EffectsOptions {
    int Eff_pixattr = 0;         // 0 pixels and attributes, 1 pixels only, 2 attributes only
    bool Eff_arr_shift = false;  // moves shift in blank space instead of wrapping round
    bool Eff_arr_char = false;   // moves go a character (8 pixels) at a time
    // The effects change every frame of the graphic, not only the one on
    // show. Chosen for the session only: it is not kept in Tilmora.ini.
    bool allFrames = false;

    bool pixelsAffected() const { return Eff_pixattr != 2; }
    bool attributesAffected() const { return Eff_pixattr != 1; }
};
