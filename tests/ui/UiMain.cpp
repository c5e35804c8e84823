// gtest main for the window tests: wx is started once for the whole run, on
// the display named by DISPLAY (Xvfb in the test script). Listing the tests
// needs no display.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#include "support/ScratchDir.h"

namespace {
// A failed wx assertion fails the running test instead of opening a dialog.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion failed: " << cond.utf8_str() << " in "
                                          << func.utf8_str() << ": " << msg.utf8_str();
}
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

    // The windows keep their Recent files list under the XDG state folder:
    // a folder of the run's own, never the user's.
    ScratchDir stateFolder;
    ::setenv("XDG_STATE_HOME", stateFolder.dir.c_str(), 1);

    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        std::fprintf(stderr, "cannot start wxWidgets: is DISPLAY set to a running X server?\n");
        return 1;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 1;
    }
    wxSetAssertHandler(failOnAssert);
    // Toolkit log messages go to stderr: a log window would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
