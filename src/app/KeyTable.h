#pragma once
// Every key of the editor and what it does, as the Keys and mouse window
// shows them; the README and the manual page list the same keys (a test
// holds them to this table, and this table to the menus' accelerators).
#include <string>
#include <vector>

struct KeyRow {
    std::vector<std::string> keys;  // "Ctrl-X", "Ctrl-Y", ...: each does the command
    const char* command;
};

const std::vector<KeyRow>& keyTable();

// Keys that reach a menu command without being its accelerator (a menu item
// shows one key only): key and command identifier.
struct ExtraKey {
    const char* key;  // as a menu accelerator is written: "Ctrl-Y"
    int command;
};
const std::vector<ExtraKey>& extraKeys();

// The text of the Keys and mouse window: the keys, then the mouse modes.
std::string keysAndMouseText();
