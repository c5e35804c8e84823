#pragma once
// tilmora-export's map commands: --make-tiles cuts a graphic into tiles and
// writes them as a Tiled map with its tile set.
#include <iosfwd>
#include <string>
#include <vector>

#include "files/ImageCodec.h"

// True when the arguments ask for a map command.
bool isMapCommand(const std::vector<std::string>& args);

// The map commands' lines of the usage (their options are in the option
// table with the others').
const char* mapCommandUsage();

// Runs a map command (args without the program name), with the exit
// statuses of runExportCommand.
int runMapCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const ImageCodec* codec);
