// The program's entry point; kept apart so that tests can link the window.
#include "app/ui/TilmoraApp.h"

wxIMPLEMENT_APP(TilmoraApp);
