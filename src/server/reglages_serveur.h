#pragma once
// The installation's settings of the server exchange: addresses, application id, CA file and the
// SFTP account in the section SERVEUR_ZUNO of TALVO.kcfg; the application key, the SFTP password
// and the scrambling key in the secret store (a clear value found in the file moves there).
#include <filesystem>
#include <optional>
#include <string>

namespace talvo {

class CoffreSecrets;

inline constexpr char kSectionServeur[] = "SERVEUR_ZUNO";
inline constexpr char kSecretCleApplication[] = "zuno/cleApplication";
inline constexpr char kSecretMotDePasseSftp[] = "zuno/sftpMotDePasse";
inline constexpr char kSecretCleBrouillage[] = "zuno/cleBrouillage";

struct ReglagesServeur {
  std::string adresse;        // host[:port] of the central server (https)
  std::string siteWeb;        // host[:port] of the federation's web site (https)
  std::string idApplication;  // 5 characters
  std::string fichierCA;      // trusted authorities; empty: the system's roots
  std::string sftpHote;
  int sftpPort = 3522;
  std::string sftpUtilisateur;
  std::string sftpEmpreinte;  // SHA-256 of the host key, base64 as ssh-keygen prints it after "SHA256:"
  std::optional<std::string> cleApplication;
  std::optional<std::string> sftpMotDePasse;
  std::optional<std::string> cleBrouillage;
};

// Reads the section, moving clear secrets of the file into the store (the file rewritten without
// them only when the store took them).
ReglagesServeur LireReglagesServeur(const std::filesystem::path& racine, CoffreSecrets& coffre);

// The refusal of a command that needs a setting the installation lacks (code page 1252).
std::string ReglageManquant(const std::string& nomReglage);

}  // namespace talvo
