#pragma once
// A licensee's e-mail and phones from the contact book (contacts.kcfg of TALVOconfig), read again
// at each call; empty for an empty licence, a missing file or an unknown licence.
#include <string>

class TDATA;

std::string EmailContact(TDATA& d, const std::string& licence);
// kind "D" the home phone, "M" the mobile, trimmed; any other kind gives an empty text.
std::string TelephoneContact(TDATA& d, const std::string& licence, const std::string& genre);
