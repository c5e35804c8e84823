/*
 * Translates import settings between the flat words and numbers kept in the preferences and the
 * nested fit and sheet structures the importer takes. The two functions mirror each other field by
 * field, so a setting added to one needs its line in the other, or it is lost between storing and
 * reading back.
 */
#include "app/ImportPreferences.h"

#include "files/ProcessImageCodec.h"

ImportSettings importSettingsOf(const ImportPreferences& p) {
    ImportSettings s;
    s.fit.method = fitMethodFromWord(p.Import_method).value_or(FitMethod::Spectrum);
    s.fit.brightness = p.Import_brightness;
    s.fit.contrast = p.Import_contrast;
    s.fit.saturation = p.Import_saturation;
    s.fit.key = colourFromWord(p.Import_keycolour);
    // 1 reads as Cell and 2 as Grid; another number, such as 0 or 7, falls through to None.
    // storeImportSettings writes by the same numbering, so a 7 read here is stored back as 0.
    s.sheet.kind = p.Import_sheet == 1   ? SheetCut::Kind::Cell
                   : p.Import_sheet == 2 ? SheetCut::Kind::Grid
                                         : SheetCut::Kind::None;
    s.sheet.width = p.Import_cellwidth;
    s.sheet.height = p.Import_cellheight;
    s.sheet.columns = p.Import_columns;
    s.sheet.rows = p.Import_rows;
    s.sheet.margin = p.Import_margin;
    s.sheet.spacing = p.Import_spacing;
    return s;
}

void storeImportSettings(const ImportSettings& s, ImportPreferences& p) {
    p.Import_method = fitMethodWord(s.fit.method);
    p.Import_brightness = s.fit.brightness;
    p.Import_contrast = s.fit.contrast;
    p.Import_saturation = s.fit.saturation;
    // The key is optional and is dereferenced only when set.
    p.Import_keycolour = s.fit.key ? colourWord(*s.fit.key) : "none";
    p.Import_sheet = s.sheet.kind == SheetCut::Kind::Cell   ? 1
                     : s.sheet.kind == SheetCut::Kind::Grid ? 2
                                                            : 0;
    p.Import_cellwidth = s.sheet.width;
    p.Import_cellheight = s.sheet.height;
    p.Import_columns = s.sheet.columns;
    p.Import_rows = s.sheet.rows;
    p.Import_margin = s.sheet.margin;
    p.Import_spacing = s.sheet.spacing;
}
