// tilmora-export's entry point: the command, with pictures decoded and
// encoded by the tilmora-image that belongs to this program. Nothing here
// touches a window system.
#include <iostream>
#include <string>
#include <vector>

#include "cli/ExportCommand.h"
#include "files/ProcessImageCodec.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ProcessImageCodec codec(imageHelperPath());
    return runExportCommand(args, std::cout, std::cerr, &codec);
}
