// Where a program keeps the layout of its list between runs, and reading
// and writing that file. Nothing here knows the layout's format: the
// control checks the text when it is applied.
#pragma once

#include <string>

// The file for `program`: "$XDG_CONFIG_HOME/vireo/<program>.layout", or
// "$HOME/.config/vireo/<program>.layout" when XDG_CONFIG_HOME is unset,
// empty or not an absolute path. Empty when neither gives a place.
std::string layoutFilePath(const char* program);

// What reading the file gave.
enum class LayoutRead {
    Read,       // the text is in *text
    Missing,    // no such file: a first run
    Unreadable, // it could not be read, or is far too long for a layout; *error says why
};

// Reads the layout text, without the line end behind it.
LayoutRead readLayoutFile(const std::string& path, std::string* text, std::string* error);

// Writes the text and a line end, making the folder when needed; the file
// is replaced whole, so a run that ends half-way leaves the old one.
// False with *error when it cannot be written.
bool writeLayoutFile(const std::string& path, const std::string& text, std::string* error);
