#pragma once
// Path rules shared by the file commands.
#include <string>
#include <string_view>

// Name of a graphic read from or saved to path: the part after the last slash
// or backslash, without its last four characters (dot and extension; UTF-8
// characters, never a part of one).
std::string graphicNameFromPath(std::string_view path);
// The path up to and including its last slash or backslash; empty without one.
std::string directoryPart(std::string_view path);
// The last three characters of path in upper case (fewer for a shorter path).
std::string upperExtension(std::string_view path);
// True when something (a file, a folder, a link) is at path.
bool fileExists(const std::string& path);

// A file dialog filter ("Description|*.tlm|Other|*.bmp;*.png") whose patterns
// also match the upper-case extension ("*.tlm;*.TLM"): the dialogs match
// patterns by case, while the loader takes any case. Descriptions unchanged.
std::string withUpperCasePatterns(std::string_view filter);
