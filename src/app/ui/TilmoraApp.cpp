#include "app/ui/TilmoraApp.h"

#include <string>
#include <vector>

#include "app/MenuModel.h"
#include "app/ui/TheFrame.h"

bool TilmoraApp::OnInit() {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i].utf8_str());
    auto* frame = new TheFrame(kProgramTitle, wxDefaultPosition, wxDefaultSize, args);
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}
