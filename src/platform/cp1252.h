#pragma once
// Code page 1252 <-> UTF-8. Stored text is always code page 1252 bytes.
#include <string>
#include <string_view>

namespace talvo {

// Every byte 0x00-0xFF maps to one character (the five undefined bytes map to U+0081... controls).
std::string Cp1252VersUtf8(std::string_view cp1252);
// Characters the code page cannot hold become "?"; malformed UTF-8 bytes too.
std::string Utf8VersCp1252(std::string_view utf8);

// True when every character of the UTF-8 text has a code page 1252 byte (malformed bytes have none).
bool TientEnCp1252(std::string_view utf8);

// Bytes of a file name or another outside text as UTF-8: well-formed UTF-8 sequences kept, every
// other byte read as a code page 1252 character (a name written in the code page reads as typed).
std::string Utf8Lisible(std::string_view octets);
// True when the bytes are well-formed UTF-8.
bool EstUtf8(std::string_view octets);

// The one way a UTF-8 source literal becomes stored text: cp("Récapitulatif").
inline std::string cp(std::string_view utf8) { return Utf8VersCp1252(utf8); }

}  // namespace talvo
