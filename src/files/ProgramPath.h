#pragma once
// The program's own file. Started from PATH, argv[0] is a bare name that says
// nothing about where the program lies; the settings and the installed data
// are found relative to the real file.
#include <string>
#include <string_view>

// The running program's path with links resolved (from /proc/self/exe);
// argv0 when that cannot be read.
std::string runningProgramPath(std::string_view argv0);
