#pragma once
// The administration logins of the installation: a list of logins and one password, kept in the
// settings file as a salted PBKDF2 digest of the trimmed, upper-cased password (never the password
// itself), and the check of the login window.
#include <optional>
#include <string>
#include <vector>

namespace talvo {
class FichierReglages;
class MessageService;
}  // namespace talvo

// Section of the settings file holding them: "logins" (separated by ";"), "sel" and "empreinte"
// (hexadecimal), "iterations".
extern const char* const kSectionAdministration;

// Writes the logins and the digest of the password with a fresh random salt; the settings file is
// then readable by its owner only. False when the file cannot be written.
bool DefinirIdentifiantsAdmin(talvo::FichierReglages& reglages, const std::vector<std::string>& logins,
                              const std::string& motDePasse);
// An installation sets its logins and password by writing them in clear in the section
// ("logins": separated by ";" or ",", "motDePasse"): the next start-up replaces them by the digest
// (DefinirIdentifiantsAdmin) and removes the clear password from the file. True when the file holds
// no clear password afterwards (nothing to do included).
bool ChiffrerIdentifiantsAdmin(talvo::FichierReglages& reglages);
// True when the login (trimmed, upper-cased) is one of the logins and the password's digest is the
// stored one (compared in constant time). No logins stored: always false.
bool IdentifiantsAdminValides(const talvo::FichierReglages& reglages, const std::string& login,
                              const std::string& motDePasse);
// "envoyer" of the login window: the action chosen (0 to 9, -1 when none) for a valid login. A
// refused login (unknown, wrong or empty password) is told and gives nothing: the window stays
// open for another try.
std::optional<int> ReponseIdentificationAdmin(talvo::MessageService& messages,
                                              const talvo::FichierReglages& reglages,
                                              const std::string& login, const std::string& motDePasse,
                                              int action);
