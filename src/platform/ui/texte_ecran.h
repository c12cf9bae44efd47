#pragma once
// Stored text (code page 1252 bytes) and the text of windows, both ways. Every window goes through
// these; source literals that only reach the screen are UTF-8 and go through QString::fromUtf8.
#include <QString>
#include <filesystem>
#include <string>

namespace talvo {

// Stored text as a window shows it, character for character.
QString VersEcran(const std::string& cp1252);
// The same for a message or a prompt: "\r" and CR LF become line breaks.
QString TexteEcran(const std::string& cp1252);
// What the user typed, as stored; characters the code page cannot hold become "?".
std::string Stocke(const QString& s);

// A path as a window shows it, and the path of a name a window gives (a file dialog's choice):
// every character kept, whatever the code page.
QString CheminEcran(const std::filesystem::path& p);
std::filesystem::path CheminSaisi(const QString& s);

}  // namespace talvo
