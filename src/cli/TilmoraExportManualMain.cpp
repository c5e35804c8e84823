// Writes tilmora-export's manual page at build time: the page's text with
// its option list written from the program's own option table, so that the
// page and --help cannot disagree.
//   tilmora-export-manual TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/OptionTable.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tilmora-export-manual TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << " can't be read\n";
        return 1;
    }
    std::ostringstream page;
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line == ".\\\" OPTION-TABLE") {
            page << optionManualText();
            placed = true;
        } else {
            page << line << "\n";
        }
    }
    if (!placed) {
        std::cerr << argv[1] << " has no OPTION-TABLE line\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page.str();
    if (!out.flush()) {
        std::cerr << argv[2] << " can't be written\n";
        return 1;
    }
    return 0;
}
