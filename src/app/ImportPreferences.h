#pragma once
// The import settings of Tilmora.ini as the importing code takes them, and back.
#include "app/Settings.h"
#include "files/ImageImport.h"

// A method word or key colour that is none of the known ones reads as the
// default (Spectrum fit, no key colour).
ImportSettings importSettingsOf(const ImportPreferences& preferences);
// Keeps settings as the last used ones.
void storeImportSettings(const ImportSettings& settings, ImportPreferences& preferences);
